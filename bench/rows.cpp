#include "bench/rows.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "bench/drawings.h"
#include "bench/module_runs.h"
#include "bench/peer_runs.h"
#include "host/ligo/memory.h"
#include "vantle/animation.h"

namespace bench {
namespace {

constexpr size_t kFills = 100'000;
constexpr size_t kStrokes = 20'000;
constexpr size_t kTextLines = 4'000;
constexpr uint32_t kPhotographSide = 4096;

// Near what a movie can hold, which is 65535 characters, depths and frames. A group takes three characters.
constexpr size_t kGroups = 20'000;
constexpr size_t kFrames = 60'000;
constexpr size_t kSymbols = 20'000;
constexpr size_t kDepths = 65'535;
constexpr size_t kTimelineFrames = 65'535;

constexpr size_t kGrowth = 10;

/// The checksum tells whether a change made for speed has changed a movie.
Result ResultOf(const Comparison& comparison) {
  const Bytes& output = comparison.subject.output;
  std::ostringstream details;
  details << std::fixed << std::setprecision(1) << 1000 * comparison.subject.seconds << " ms against "
          << 1000 * comparison.reference.seconds << " ms; " << output.size() << " bytes, CRC " << std::hex
          << crc32_z(0, output.data(), output.size());
  return {comparison.ratio(), details.str()};
}

Result AgainstPdf(const Drawing& drawing, Clock clock) {
  return ResultOf(Compare(std::bind_front(DrawMovie, drawing), std::bind_front(DrawPdf, drawing), clock));
}

template <class Item>
Drawing DrawingOf(std::span<const Item> items) {
  return [items](Painter& painter) { Draw(painter, items); };
}

Result Fills(Clock clock) { return AgainstPdf(DrawingOf<Circle>(MakeCircles(kFills)), clock); }
Result Strokes(Clock clock) { return AgainstPdf(DrawingOf<Polyline>(MakePolylines(kStrokes)), clock); }
Result Text(Clock clock) { return AgainstPdf(DrawingOf<TextLine>(MakeTextLines(kTextLines)), clock); }

/// The codec alone has done the same work only if its output is in the movie.
Result AgainstCodec(const Photograph& photograph, uint32_t raster_compression, const Work& codec, Clock clock) {
  const Comparison comparison =
      Compare(std::bind_front(DrawPhotograph, std::cref(photograph), raster_compression), codec, clock);
  const Bytes& movie = comparison.subject.output;
  const Bytes& encoded = comparison.reference.output;
  if (std::search(movie.begin(), movie.end(), encoded.begin(), encoded.end()) == movie.end()) {
    throw std::runtime_error("the movie does not hold the bytes that the codec alone gives");
  }
  return ResultOf(comparison);
}

Result Lossless(Clock clock) {
  const Photograph photograph = MakePhotograph(kPhotographSide);
  return AgainstCodec(photograph, kVantleRasterLossless, std::bind_front(Deflate, ToArgb(photograph)), clock);
}

Result Jpeg(Clock clock) {
  const Photograph photograph = MakePhotograph(kPhotographSide);
  return AgainstCodec(photograph, kVantleRasterJPEG, std::bind_front(EncodeJpeg, std::cref(photograph)), clock);
}

Run DrawFills(std::span<const Circle> circles, Clock clock) { return DrawMovie(DrawingOf(circles), clock); }

template <Run (*kDraw)(std::span<const Circle>, Clock), size_t kCount>
Result CircleGrowth(Clock clock) {
  return ResultOf(Compare(std::bind_front(kDraw, MakeCircles(kCount)),
                          std::bind_front(kDraw, MakeCircles(kCount / kGrowth)), clock));
}

/// The font repeats the glyphs of its file. One font serves all runs, since reading the file's glyphs anew in each
/// would weigh more on the smaller ones.
Result GlyphGrowth(Clock clock) {
  const host::qelt::Font font = host::qelt::LoadFont(kFontFile, {.glyph_count = kGlyphsInFont});
  return ResultOf(Compare(std::bind_front(DrawDistinctGlyphs, font, kGlyphsInFont),
                          std::bind_front(DrawDistinctGlyphs, font, kGlyphsInFont / kGrowth), clock));
}

/// A timeline learns its depths in any order at the same cost.
Result FallingDepths(Clock clock) {
  return ResultOf(
      Compare(std::bind_front(ShowAtDepths, kDepths, true), std::bind_front(ShowAtDepths, kDepths, false), clock));
}

/// So does it learn its frames.
Result FallingFrames(Clock clock) {
  return ResultOf(Compare(std::bind_front(ShowOnFrames, kTimelineFrames, true),
                          std::bind_front(ShowOnFrames, kTimelineFrames, false), clock));
}

/// From the header of a movie, compressed or not.
uint32_t UncompressedSize(const Bytes& movie) {
  uint32_t size = 0;
  for (size_t i = 8; i-- > 4;) size = size << 8 | movie.at(i);
  return size;
}

/// Counts all that the host has given out: the module's own memory, zlib's, and the streams with the export in them.
Result Memory(Clock clock) {
  const std::vector<Circle> circles = MakeCircles(kFills);
  host::TakePeakBytes();
  const uint32_t size = UncompressedSize(DrawFills(circles, clock).output);
  const int64_t peak = host::TakePeakBytes();
  return {static_cast<double>(peak) / size, std::to_string(peak) + " bytes for a movie of " + std::to_string(size)};
}

constexpr std::array kRows = {
    Row{"fills", 1.0 / 3, Fills},
    Row{"strokes", 1.0 / 3, Strokes},
    Row{"text", 1, Text},
    Row{"lossless", 1.25, Lossless},
    Row{"jpeg", 1.5, Jpeg},
    Row{"growth-fills", 12, CircleGrowth<DrawFills, kFills>},
    Row{"growth-groups", 12, CircleGrowth<DrawGroupOfEach, kGroups>},
    Row{"growth-glyphs", 12, GlyphGrowth},
    Row{"growth-frames", 12, CircleGrowth<DrawFrameOfEach, kFrames>},
    Row{"growth-symbols", 12, CircleGrowth<DrawSymbolOfEach, kSymbols>},
    Row{"falling-depths", 2, FallingDepths},
    Row{"falling-frames", 2, FallingFrames},
    Row{"memory", 12, Memory},
};

}  // namespace

std::span<const Row> Rows() { return kRows; }

}  // namespace bench
