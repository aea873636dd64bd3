/*
 * Builds whole movies through the module, one function for each kind of load, and times them. Each
 * function makes its movie, fonts and other handles first, then starts the stopwatch, draws or
 * shows, and hands the running stopwatch to ExportMovie or ExportPackage. These read it as soon as
 * the export returns, so that looking for reports and copying the output cost no measured time.
 * Functions that draw go through a port and check its stored error before they export; those that
 * only show objects on frames rely on the check after the export.
 */
#include "bench/module_runs.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/ligo/binder.h"
#include "host/ligo/error.h"
#include "host/ligo/stream.h"
#include "host/quor/quor.h"
#include "host/session/movie.h"

namespace bench {
namespace {

namespace qelt = host::qelt;
namespace quor = host::quor;

// Passes each Painter call on to a port. It holds the port by reference, so the port has to
// outlive it, but keeps a font of its own.
class PortPainter final : public Painter {
 public:
  /// Only a painter that shows text needs a font.
  explicit PortPainter(const host::Port& port, qelt::Font font = {}) : port_(port), font_(std::move(font)) {}

  void SetColor(float red, float green, float blue) override {
    port_.SetColorServer(quor::Rgb(red, green, blue), nullptr, 0);
  }

  void SetRoundPen(float width) override {
    port_.SetLineWidth(width);
    port_.SetLineCap(kQuorRoundCap);
    port_.SetLineJoin(kQuorRoundJoin);
  }

  void MoveTo(VantlePoint point) override { port_.MoveTo(point.x, point.y); }
  void LineTo(VantlePoint point) override { port_.LineTo(point.x, point.y); }

  void CurveTo(VantlePoint first, VantlePoint second, VantlePoint end) override {
    port_.CurveTo(first.x, first.y, second.x, second.y, end.x, end.y);
  }

  void ClosePath() override { port_.ClosePath(); }
  void Fill() override { port_.Fill(); }
  void Stroke() override { port_.Stroke(); }

  void Show(const TextLine& line) override {
    // Widens each byte to one character, which is right for ASCII only.
    const std::u32string characters(line.ascii.begin(), line.ascii.end());
    const qelt::TextStyle style = {.size = kFontSize, .x = line.origin.x, .y = line.origin.y};
    port_.ShowNoList(qelt::Text(font_, characters, style), kQuorTextFill, nullptr);
  }

 private:
  const host::Port& port_;
  qelt::Font font_;
};

void CheckPort(const host::Port& port) {
  if (const host::Error error = port.GetLigoError()) throw std::runtime_error(host::MessageOf(error));
}

// Checks after the flush, so that errors from the flush itself are caught along with those of the
// drawing calls before it.
void Flush(const host::Canvas& canvas) {
  canvas.timeline.FlushGraphics();
  CheckPort(canvas);
}

// Looks at the reports first, so that the module's own message wins over the general one. A report
// also fails an export that claims success.
void CheckExport(bool succeeded) {
  if (const auto reports = host::TakeReports(); !reports.empty()) throw std::runtime_error(reports.front());
  if (!succeeded) throw std::runtime_error("the export failed");
}

// The stopwatch was started by the caller before its first drawing call, so the seconds cover the
// drawing and the export together.
Run ExportMovie(const host::Movie& movie, bool compress, const Stopwatch& stopwatch) {
  const host::Handle stream = host::NewMemoryStream();
  const bool succeeded = movie.Export2(stream, compress) == 1;
  const double seconds = stopwatch.Seconds();

  CheckExport(succeeded);
  // The span only views the stream's bytes, so they are copied before the stream's handle goes out
  // of scope.
  const std::span<const uint8_t> bytes = host::ContentsOf(stream);
  return {seconds, Bytes(bytes.begin(), bytes.end())};
}

Run ExportPackage(const host::Movie& movie, const Stopwatch& stopwatch) {
  // The process id keeps two benchmarks that run at once from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("vantle-bench-" + std::to_string(getpid()) + ".zip");
  const bool succeeded = movie.ToPackage(path);
  const double seconds = stopwatch.Seconds();

  std::ifstream file(path, std::ios::binary);
  // An open file can still be read after its name is removed. Removing it before the check means
  // that a failed export leaves nothing behind either.
  std::filesystem::remove(path);
  CheckExport(succeeded);
  return {seconds, Bytes(std::istreambuf_iterator<char>(file), {})};
}

/// A movie of one frame, and a port that defines its characters in that frame.
struct Page {
  // Has to stay ahead of the canvas: members are initialised in this order, and the canvas is
  // opened from the movie.
  host::Movie movie{kPageWidth, kPageHeight};
  host::Canvas canvas = movie.OpenPort(movie.NewFrame());
};

/// A clip with nothing in it, whose definition has ended.
host::Handle EmptyClip(const host::Movie& movie) {
  const auto clips = host::Fetch<VantleMovieClipInterface>();
  host::Handle clip = movie.NewMovieClip();
  clips.BeginDefinition(clip);
  clips.EndDefinition(clip);
  return clip;
}

}  // namespace

Run DrawMovie(const Drawing& drawing, Clock clock) {
  const Page page;
  PortPainter painter(page.canvas, qelt::LoadFont(kFontFile));

  const Stopwatch stopwatch(clock);
  drawing(painter);
  Flush(page.canvas);
  return ExportMovie(page.movie, true, stopwatch);
}

Run DrawGroupOfEach(std::span<const Circle> circles, Clock clock) {
  const Page page;
  PortPainter painter(page.canvas);

  const Stopwatch stopwatch(clock);
  page.canvas.SetAlpha(0.5F, 0);
  for (const Circle& circle : circles) {
    const auto [x, y] = circle.centre;
    // The square that just holds the circle: a centre of (100, 50) and a radius of 10 give 90, 40,
    // 110, 60.
    const VantleRect bounds = {x - circle.radius, y - circle.radius, x + circle.radius, y + circle.radius};
    page.canvas.StartTransparencyGroup(&bounds, nullptr, 1, 0);
    Draw(painter, circle);
    page.canvas.EndTransparencyGroup();
  }
  Flush(page.canvas);
  return ExportMovie(page.movie, true, stopwatch);
}

Run DrawFrameOfEach(std::span<const Circle> circles, Clock clock) {
  const host::Movie movie(kPageWidth, kPageHeight);
  // A Canvas looks up all of its procedures, which would take most of the time and hide how the rest grows.
  const auto factory = host::Fetch<QuorSWFNewPortInterface>();
  const auto procs = host::Fetch<QuorVantleInterface>();

  const Stopwatch stopwatch(clock);
  // A circle's place in the span, counted from 1, is its depth. The depth is cast to 16 bits, so
  // the span may hold at most 65535 circles; the next one would wrap to depth 0.
  for (const Circle& circle : circles) {
    const host::Handle frame = movie.NewFrame();
    const host::Port port(
        host::Handle::Adopt(factory.NewPort3(kPageWidth, kPageHeight, movie.GetSwfVersion(), frame, frame, movie)),
        procs);
    // Each frame adds its circle to those of the frames before, which a player keeps.
    factory.SetCurrentDepth(port, static_cast<uint16_t>(&circle - circles.data() + 1));
    PortPainter painter(port);
    Draw(painter, circle);
    factory.FlushGraphics(port);
    // Each frame has a port of its own that lasts for one turn of the loop, so its error has to be
    // read here.
    CheckPort(port);
  }
  return ExportMovie(movie, true, stopwatch);
}

Run ShowAtDepths(size_t count, bool falling, Clock clock) {
  const host::Movie movie(kPageWidth, kPageHeight);
  const host::Handle frame = movie.NewFrame();
  const auto clips = host::Fetch<VantleMovieClipInterface>();
  const auto objects = host::Fetch<VantleObjectInterface>();
  const auto frames = host::Fetch<VantleFrameInterface>();
  const host::Handle clip = EmptyClip(movie);

  const Stopwatch stopwatch(clock);
  for (size_t i = 0; i < count; ++i) {
    const host::Handle object = host::Handle::Adopt(clips.NewObject(clip));
    // For a count of 3, falling gives depths 3, 2, 1 and rising 1, 2, 3. Both use the same depths,
    // and only the order differs.
    objects.SetDepth(object, static_cast<uint32_t>(falling ? count - i : i + 1));
    frames.Show(frame, object);
  }
  return ExportMovie(movie, false, stopwatch);
}

Run ShowOnFrames(size_t count, bool falling, Clock clock) {
  const host::Movie movie(kPageWidth, kPageHeight);
  const auto clips = host::Fetch<VantleMovieClipInterface>();
  const auto objects = host::Fetch<VantleObjectInterface>();
  const auto frames = host::Fetch<VantleFrameInterface>();
  const host::Handle clip = EmptyClip(movie);
  std::vector<host::Handle> timeline;
  std::vector<host::Handle> shown;
  for (size_t i = 0; i < count; ++i) {
    timeline.push_back(movie.NewFrame());
    shown.push_back(host::Handle::Adopt(clips.NewObject(clip)));
    objects.SetDepth(shown.back(), 1);
  }

  const Stopwatch stopwatch(clock);
  for (size_t step = 0; step < count; ++step) {
    // For a count of 3, falling visits frames 2, 1, 0, so frame 2 removes object 1 before frame 1
    // has shown it.
    const size_t i = falling ? count - 1 - step : step;
    // The first frame has none before it, and without the test i - 1 would wrap around and index
    // far outside the vector.
    if (i > 0) frames.Remove(timeline[i], shown[i - 1]);
    frames.Show(timeline[i], shown[i]);
  }
  return ExportMovie(movie, false, stopwatch);
}

Run DrawDistinctGlyphs(const qelt::Font& font, size_t count, Clock clock) {
  constexpr size_t kGlyphsInLine = 50;
  constexpr size_t kStride = 7'919;  // A prime: the glyphs come out of order, and from all over the font.
  const Page page;
  // Only whole lines are made: a count of 6000 gives 120 of them, and a remainder below 50 is
  // dropped.
  std::vector<qelt::TextData> lines(count / kGlyphsInLine);
  size_t next = 0;
  const std::vector<TextLine> places = MakeTextLines(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    for (VantlePoint pen = places[i].origin; lines[i].records.size() < kGlyphsInLine; pen.x += kFontSize) {
      // The stride shares no factor with 60000, so no glyph repeats within the first 60000. The
      // sequence starts 0, 7919, 15838, and the ninth wraps from 63352 to 3352.
      lines[i].records.push_back({static_cast<uint16_t>(next++ * kStride % kGlyphsInFont), 0, pen.x, pen.y});
    }
  }

  const Stopwatch stopwatch(clock);
  page.canvas.SetPaint(quor::Rgb(0, 0, 0));
  for (const qelt::TextData& line : lines) page.canvas.FillText(qelt::RawText(font, line));
  Flush(page.canvas);
  return ExportMovie(page.movie, true, stopwatch);
}

Run DrawSymbolOfEach(std::span<const Circle> circles, Clock clock) {
  const Page page;
  PortPainter painter(page.canvas);

  const Stopwatch stopwatch(clock);
  for (const Circle& circle : circles) {
    Draw(painter, circle);
    // Flushes after each circle instead of once at the end, so an error stops the run at the
    // circle that caused it.
    Flush(page.canvas);
  }
  return ExportPackage(page.movie, stopwatch);
}

Run DrawPhotograph(const Photograph& photograph, uint32_t raster_compression, Clock clock) {
  const Page page;
  page.movie.SetRasterCompression(raster_compression);
  const auto side = static_cast<int32_t>(photograph.side);
  const host::Handle image =
      quor::Image({.space = quor::RgbSpace(), .bounds = {0, 0, side, side}, .pixels = photograph.pixels});
  // Makes the picture 1000.5 wide whatever its side is: for 4096 the scale is about 0.244.
  const float scale = 1000.5F / static_cast<float>(side);
  const VantleMatrix place = {scale, 0, 0, -scale, 20.3F, 1040.7F};

  const Stopwatch stopwatch(clock);
  page.canvas.Image(image, &place, 0);
  Flush(page.canvas);
  // The movie stays uncompressed because AgainstCodec searches it for the codec's exact bytes,
  // which compression would hide.
  return ExportMovie(page.movie, false, stopwatch);
}

}  // namespace bench
