#pragma once

#include "host/quor/image_object.h"

namespace host::quor {

void ProvideTiles();

/// Makes the image a virtual one over the producer's pixels, whose bounds and depth it must have.
void AttachProducer(ImageData& image, LigoContainer* producer);

/// An iterator over the tiles of a virtual image; null for an image that comes in one piece.
Handle IterateTiles(const ImageData& image);

/// The same pixels as a plain image.
ImageData WithoutProducer(ImageData image);

}  // namespace host::quor
