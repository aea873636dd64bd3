/*
 * Makes the characters that a factory offers, each by an AddCharacter call whose type, and for
 * some bitmaps a pixel format, settles the kind. Text may need a second character, so it alone has
 * a failure to undo.
 */
#include "movie/shape_factory.h"

#include "binder/scope_exit.h"
#include "movie/animation.h"
#include "movie/bitmap.h"
#include "movie/button.h"
#include "movie/movie_clip.h"
#include "movie/shape.h"
#include "movie/text.h"

namespace vantle {

SwfShape& SwfShapeFactory::NewShape() { return AddCharacter<SwfShape>(); }
SwfShape2& SwfShapeFactory::NewShape2() { return AddCharacter<SwfShape2>(); }
SwfShape& SwfShapeFactory::NewClippingShape() { return AddCharacter<SwfClippingShape>(); }
SwfJPEGBitmap& SwfShapeFactory::NewJPEGBitmap() { return AddCharacter<SwfJPEGBitmap>(); }
SwfZLibBitmap& SwfShapeFactory::NewColorMappedZLibBitmap() {
  return AddCharacter<SwfZLibBitmap>(PixelFormat::ColorMapped);
}
SwfZLibBitmap& SwfShapeFactory::NewZLibBitmap() { return AddCharacter<SwfZLibBitmap>(PixelFormat::ARGB); }
SwfMovieClip& SwfShapeFactory::NewMovieClip() { return AddCharacter<SwfMovieClip>(); }
SwfPushButton& SwfShapeFactory::NewButton() { return AddCharacter<SwfPushButton>(); }

SwfText& SwfShapeFactory::NewText() {
  auto& text = AddCharacter<SwfText>();
  // The text is already added when its companion shape is made. If that throws, the guard discards
  // the text; once both are in place it is dismissed.
  ScopeExit discard([&] { text.Discard(); });
  if (animation_.settings.export_flags & kVantleExportTextAsShapes) text.SetCompanion(NewShape());
  discard.Dismiss();
  return text;
}

}  // namespace vantle
