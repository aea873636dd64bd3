#pragma once

#include "bench/drawings.h"
#include "bench/measure.h"

/// What the module is measured against. All of it writes to memory, and throws when it fails.
namespace bench {

/// Through Cairo's PDF surface with its default settings, from the first drawing call until the surface is finished.
Run DrawPdf(const Drawing& drawing, Clock clock);

/// The pixels as a lossless SWF bitmap has them: 255, R, G, B.
Bytes ToArgb(const Photograph& photograph);

/// One call of zlib at its default level.
Run Deflate(const Bytes& bytes, Clock clock);

/// With the settings of a version 8 movie: every quantisation step 1, and Huffman tables made for the image.
Run EncodeJpeg(const Photograph& photograph, Clock clock);

}  // namespace bench
