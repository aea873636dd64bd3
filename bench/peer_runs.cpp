/*
 * Does the reference work with Cairo, zlib and libjpeg, and keeps the results in memory. DrawPdf
 * plays a drawing to a CairoPainter, whose PDF surface hands its bytes to Append, while Deflate
 * and EncodeJpeg run a codec alone on a photograph's bytes. Buffers, surfaces and fonts are made
 * before the stopwatch starts, and it is read before the results are checked or copied.
 */
#include "bench/peer_runs.h"

// clang-format off
#include <cstdio>  // Before jpeglib.h, which needs FILE.
#include <jpeglib.h>
// clang-format on
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "host/qelt/qelt.h"

namespace bench {
namespace {

// Owns a C library's object. The function that frees it is part of the value, so it has to be
// given whenever a holder is made.
template <class T>
using Held = std::unique_ptr<T, void (*)(T*)>;

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

/// Loaded anew for each run, as the host's font is, so that neither finds its glyphs cached.
Held<cairo_font_face_t> LoadFontFace() {
  // Cairo tells keys apart by address, so this one is static and its content does not matter.
  static const cairo_user_data_key_t kLibraryKey = {};
  const std::string path = host::qelt::FontFolder() + "/" + kFontFile;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, path.c_str(), 0, &face)) {
    throw std::runtime_error("cannot load " + path);
  }
  // Cairo does not take over the FreeType face. Closing the library also frees its faces, so one
  // callback, run when Cairo drops the font, is enough for both.
  Held<cairo_font_face_t> font(cairo_ft_font_face_create_for_ft_face(face, 0), cairo_font_face_destroy);
  // Cairo's caches may keep the face for longer than this holder does.
  Check(cairo_font_face_set_user_data(font.get(), &kLibraryKey, library,
                                      [](void* last) { FT_Done_FreeType(static_cast<FT_Library>(last)); }));
  return font;
}

cairo_status_t Append(void* output, const unsigned char* data, unsigned int size) {
  Bytes& bytes = *static_cast<Bytes*>(output);
  bytes.insert(bytes.end(), data, data + size);
  return CAIRO_STATUS_SUCCESS;
}

// Passes each Painter call on to a Cairo context that it does not own and that has to outlive it.
class CairoPainter final : public Painter {
 public:
  explicit CairoPainter(cairo_t* context) : context_(context) {
    // The holder is gone at the end of this line, but the context has taken a reference of its own
    // by then.
    cairo_set_font_face(context_, LoadFontFace().get());
    cairo_set_font_size(context_, kFontSize);
  }

  void SetColor(float red, float green, float blue) override { cairo_set_source_rgb(context_, red, green, blue); }

  void SetRoundPen(float width) override {
    cairo_set_line_width(context_, width);
    cairo_set_line_cap(context_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context_, CAIRO_LINE_JOIN_ROUND);
  }

  void MoveTo(VantlePoint point) override { cairo_move_to(context_, point.x, point.y); }
  void LineTo(VantlePoint point) override { cairo_line_to(context_, point.x, point.y); }

  void CurveTo(VantlePoint first, VantlePoint second, VantlePoint end) override {
    cairo_curve_to(context_, first.x, first.y, second.x, second.y, end.x, end.y);
  }

  void ClosePath() override { cairo_close_path(context_); }
  // Filling and stroking both clear the current path, so the next shape starts afresh.
  void Fill() override { cairo_fill(context_); }
  void Stroke() override { cairo_stroke(context_); }

  void Show(const TextLine& line) override {
    // Cairo starts text at the current point, so the pen has to move there first.
    MoveTo(line.origin);
    cairo_show_text(context_, line.ascii.c_str());
  }

 private:
  cairo_t* context_;
};

}  // namespace

Run DrawPdf(const Drawing& drawing, Clock clock) {
  // Declared before the surface, which writes into its output and so has to be destroyed first.
  Run run;
  const Held<cairo_surface_t> surface(cairo_pdf_surface_create_for_stream(Append, &run.output, kPageWidth, kPageHeight),
                                      cairo_surface_destroy);
  const Held<cairo_t> context(cairo_create(surface.get()), cairo_destroy);
  CairoPainter painter(context.get());

  const Stopwatch stopwatch(clock);
  drawing(painter);
  // Writes out the rest of the document. Without it the output would be incomplete when the run is
  // returned, and the time too short.
  cairo_surface_finish(surface.get());
  run.seconds = stopwatch.Seconds();

  // Cairo keeps the first error in the object and ignores later calls, so one check at the end
  // covers the whole drawing.
  Check(cairo_status(context.get()));
  Check(cairo_surface_status(surface.get()));
  return run;
}

Bytes ToArgb(const Photograph& photograph) {
  Bytes argb;
  // Steps by whole pixels, so the number of bytes has to be a multiple of 3. The pixel 10, 20, 30
  // becomes 255, 10, 20, 30.
  for (auto pixel = photograph.pixels.begin(); pixel != photograph.pixels.end(); pixel += 3) {
    argb.insert(argb.end(), {255, pixel[0], pixel[1], pixel[2]});
  }
  return argb;
}

Run Deflate(const Bytes& bytes, Clock clock) {
  // The most that zlib can need for this input. The call below takes it as the room there is and
  // replaces it with the length written.
  uLongf size = compressBound(bytes.size());
  const auto output = std::make_unique_for_overwrite<uint8_t[]>(size);

  const Stopwatch stopwatch(clock);
  if (compress(output.get(), &size, bytes.data(), bytes.size()) != Z_OK) throw std::runtime_error("zlib failed");
  const double seconds = stopwatch.Seconds();

  return {seconds, Bytes(output.get(), output.get() + size)};
}

Run EncodeJpeg(const Photograph& photograph, Clock clock) {
  unsigned long size = 2 * photograph.pixels.size();  // So large that libjpeg never takes a buffer of its own.
  const auto output = std::make_unique_for_overwrite<uint8_t[]>(size);
  unsigned char* data = output.get();

  const Stopwatch stopwatch(clock);
  jpeg_error_mgr errors;  // Its default is to print the message and end the process.
  jpeg_compress_struct compressor = {.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&compressor);
  jpeg_mem_dest(&compressor, &data, &size);
  compressor.image_width = compressor.image_height = photograph.side;
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  // Needs the input colour space set above, and resets the quality and the Huffman choice, so both
  // of those have to be set after it.
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, 100, TRUE);
  compressor.optimize_coding = TRUE;
  jpeg_start_compress(&compressor, TRUE);
  for (size_t y = 0; y < photograph.side; ++y) {
    // The library's row type is not const, though compression only reads the row.
    auto* row = const_cast<JSAMPLE*>(&photograph.pixels[y * photograph.side * 3]);
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  const double seconds = stopwatch.Seconds();

  // Finishing the image has set the size to the number of bytes written, so only those are copied.
  return {seconds, Bytes(data, data + size)};
}

}  // namespace bench
