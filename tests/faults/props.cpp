/*
 * Builds the small host objects that drawing steps pick by name. Images and texts are made first,
 * in the initialiser list; the constructor's body then fills the other shelves so that each object
 * exists before another one uses it. Lookups between shelves go through at, which throws for a
 * name not yet there, so moving an assignment up can break the construction. Handles are shared:
 * one image, path or ramp may serve several entries.
 */
#include "tests/faults/props.h"

#include <cstdint>
#include <vector>

#include "host/ligo/error.h"
#include "host/ligo/registry.h"
#include "host/qelt/qelt.h"
#include "host/quor/quor.h"

namespace test {
namespace {

using namespace host::quor;
namespace qelt = host::qelt;
using host::Handle;
using Bytes = std::vector<uint8_t>;

/// Every pixel has a colour of its own, close to those of its neighbours.
Handle Photograph(int32_t side, bool has_alpha) {
  ImageDescription image = {.space = has_alpha ? RgbaSpace() : RgbSpace(), .bounds = {0, 0, side, side}};
  // Column and row become red and green, with blue fixed at 90. At side 17, pixel 20 lies in
  // column 3 of row 1 and gets 3, 1, 90. Colours stay distinct up to side 256, beyond which the
  // cast to a byte would wrap.
  for (int i = 0; i < side * side; ++i) {
    // Alpha precedes the colours of its pixel, the same order as in argb below.
    if (has_alpha) image.pixels.push_back(200);
    for (const int level : {i % side, i / side, 90}) image.pixels.push_back(static_cast<uint8_t>(level));
  }
  return Image(std::move(image));
}

Props::Shelf Images() {
  // Two pixels in one row, so the buffers below need 2 × 3 bytes without alpha and 2 × 4 with it.
  const VantleIntRect two = {0, 0, 2, 1};
  const Bytes rgb = {255, 0, 0, 0, 0, 255};
  // A half-transparent red pixel, then an opaque blue one.
  const Bytes argb = {128, 255, 0, 0, 255, 0, 0, 255};
  // No more than the frame header, since nothing here decodes it.
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 2, 1, 1, 0x11, 0, 0xFF, 0xD9};
  // Held in a variable because two of the tiled entries wrap this very image.
  const Handle mapped = Image({.space = RgbSpace(), .bounds = two, .pixels = rgb});
  return {
      {"mapped", mapped},
      {"translucent", Image({.space = RgbaSpace(), .bounds = two, .pixels = argb})},
      {"one colour", Photograph(1, false)},
      {"direct", Photograph(17, true)},
      {"photograph", Photograph(64, false)},
      {"jpeg", Image({.space = RgbSpace(), .bounds = two, .pixels = rgb, .compressed = jpeg})},
      {"translucent jpeg", Image({.space = RgbaSpace(), .bounds = two, .pixels = argb, .compressed = jpeg})},
      {"indexed", Image({.space = IndexedSpace(rgb), .bounds = two, .pixels = {1, 0}})},
      {"grey", Image({.space = GraySpace(), .bounds = two, .pixels = {40, 220}})},
      {"keyed", Image({.space = RgbSpace(), .bounds = two, .pixels = rgb, .chroma_key = {{{255}, {255}}}})},
      {"tiled", TiledImage(mapped, {1, 1})},
      {"virtual", TiledImage(mapped)},
      {"one bit", Image({.space = GraySpace(), .bounds = two, .bits_per_pixel = 1, .pixels = {0x80}})},
      {"tiled one bit",
       TiledImage(Image({.space = GraySpace(), .bounds = {0, 0, 8, 2}, .bits_per_pixel = 1, .pixels = {1, 2}}),
                  {8, 1})},
  };
}

Props::Shelf Texts() {
  const qelt::Font font = qelt::LoadFont("DejaVuSans.ttf");
  // Holds the plain font at half size with its glyphs centred both ways; one entry below sets it
  // across and another one down.
  const qelt::Font composite = qelt::CompositeFont(
      {{.font = font, .matrix = {0.5F, 0, 0, 0.5F, 0, 0}, .centred = true, .centred_vertical = true}});
  return {
      {"plain", qelt::Text(font, U"Il", {.x = 2, .y = 2})},
      {"marked", qelt::Text(font, U"l\u0304", {.character_table = false})},
      {"vertical", qelt::Text(font, U"I", {.y = 10, .vertical = true})},
      {"slanted", qelt::Text(font, U"I", {.matrix = {{12, 0, 3, -12, 0, 0}}})},
      {"composite", qelt::Text(composite, U"I")},
      {"vertical composite", qelt::Text(composite, U"I", {.y = 10, .vertical = true})},
      {"nameless", qelt::Text(qelt::LoadFont("DejaVuSans.ttf", {.family_name = u""}), U"(")},
  };
}

}  // namespace

Props::Props() : images(Images()), texts(Texts()) {
  // An image keeps the stream that it last lent. From now on that is one object more, and no leak of a later drawing.
  LigoContainer* stream = nullptr;
  // The stream is borrowed, so it isn't put into a Handle, which would release a reference that
  // the image owns.
  host::Check(
      host::Fetch<QuorImageInterface>().GetExistingCompressionStream(images.at("jpeg"), &stream, nullptr, nullptr, 0));

  // The ring gets its hole from the even-odd rule: a point in the inner square lies within two
  // rectangles, an even number, and so stays unfilled.
  paths = {
      {"square", RectPath(1, 1, 9, 9)},
      {"circle", CirclePath(8, 8, 4)},
      {"all", RectPath(-20, -20, 20, 20)},
      {"ring", PathBuilder().Rect(0, 0, 9, 9).Rect(3, 3, 6, 6).EvenOdd().Build()},
      {"line", PathBuilder().MoveTo(2, 2).LineTo(12, 6).Build()},
      {"dashed", PathBuilder().MoveTo(2, 2).LineTo(12, 2).Stroked({.dashes = {4, 3}}).Build()},
  };
  // The stitching function has a single part, so there is no inner bound to give and its second
  // list is empty.
  functions = {
      {"transfer", ExponentialFunction({1}, {0})},
      {"sampled", StitchingFunction({SampledFunction({{0, 0, 0}, {1, 1, 0}})}, {})},
  };
  // Shared by the pattern, the soft mask and the filter dictionary.
  const Handle graphic = DisplayList({{paths.at("square"), Rgb(1, 1, 0)}});
  // Only the last stop gives an alpha, so the ramp grows translucent on its way from green to
  // blue.
  const Ramp ramp = Stops({{0, {1, 0, 0}}, {0.5F, {0, 1, 0}}, {1, {0, 0, 1, 0.5F}}});
  const Handle axial = AxialShading({0, 0}, {9, 0}, ramp);
  // "unknown" is here to be refused: the Mistakes step expects an error from the port when it is
  // set.
  paints = {
      {"red", Rgb(1, 0, 0)},
      {"translucent", Rgba(0, 0, 1, 0.5F)},
      {"cmyk", Constant(CmykSpace(), {1, 0, 0, 0})},
      {"separation", Constant(SeparationSpace(Color{0, 1, 1}), {1})},
      {"composite", Composite({Rgb(1, 0, 1), Rgba(0, 1, 1, 0.5F)})},
      {"process", Composite({}, Rgb(0, 1, 0))},
      {"axial", axial},
      {"sampled", AxialShading({0, 0}, {9, 0}, {RgbSpace(), {functions.at("sampled")}})},
      {"focal", RadialShading({0.5F, 0, 0}, {0, 0, 1}, ramp, {.matrix = {9, 0, 0, 9, 0, 0}})},
      {"unextended", AxialShading({2, 0}, {7, 0}, ramp, {.extend = {false, false}})},
      {"pattern", Pattern(graphic, {0, 0, 4, 4}, {4, 4})},
      {"image", ImagePaint(images.at("mapped"))},
      {"soft mask", SoftMask(graphic, {0, 0, 4, 4}, {.backdrop = {0, 1, 0}, .transfer = functions.at("transfer")})},
      {"luminance", LuminanceMask(axial)},
      {"unknown", BarePaint(99)},
  };
  // The name counts the texts only. Between them lies an empty entry, so whoever walks the list
  // has to get past a gap.
  text_lists = {{"two", qelt::TextList({texts.at("plain"), {}, texts.at("slanted")})}};
  dictionaries = {{"empty", Dictionary()}, {"blend", BlendModeDictionary(3)}, {"filter", FilterDictionary(graphic)}};
}

}  // namespace test
