/*
 * Compresses an image with libjpeg into memory. Encode makes all compression calls inside the
 * fence; the library fills block_, and its destination callbacks have Drain move the bytes to
 * output_. A library error or an exception from Drain jumps back to the fence and leaves Encode as
 * an exception. Each image gets an encoder of its own.
 */
#include "movie/swf/jpeg_encoder.h"

// clang-format off
#include <cstdio>  // Before jpeglib.h, which needs FILE.
#include <jpeglib.h>
// clang-format on

#include <deque>

#include "movie/swf/error_fence.h"
#include "movie/swf/version_code.h"

namespace vantle {
namespace {

constexpr int kComponents = 3;
constexpr int kUnscaled = 100;

class JpegEncoder {
 public:
  JpegEncoder() {
    // Set before the compressor is created, since the library keeps client_data and err then, and
    // the handlers need both even if creation fails.
    compressor_.client_data = this;
    compressor_.err = jpeg_std_error(&errors_);
    errors_.output_message = [](j_common_ptr) {};
    // The library requires that this handler does not return. Fail copies the message before it
    // jumps, as the array is gone afterwards.
    errors_.error_exit = [](j_common_ptr common) {
      std::array<char, JMSG_LENGTH_MAX> message;
      common->err->format_message(common, message.data());
      Of(common).fence_.Fail(message.data());
    };
    destination_.init_destination = [](j_compress_ptr compressor) { Of(compressor).Drain(0); };
    destination_.empty_output_buffer = [](j_compress_ptr compressor) -> boolean {
      // The library wants the whole block taken here, whatever free_in_buffer says.
      Of(compressor).Drain(kBlockSize);
      return TRUE;
    };
    destination_.term_destination = [](j_compress_ptr compressor) {
      // Only the used part is left to move: with 1000 bytes free, 3096 are taken.
      Of(compressor).Drain(kBlockSize - compressor->dest->free_in_buffer);
    };
  }
  JpegEncoder(const JpegEncoder&) = delete;
  JpegEncoder& operator=(const JpegEncoder&) = delete;
  // Runs after a failed Encode too, and so frees what the library had allocated before the jump.
  ~JpegEncoder() { jpeg_destroy_compress(&compressor_); }

  std::vector<uint8_t> Encode(std::span<const uint8_t> pixels, uint32_t width, uint32_t height, VersionCode version,
                              uint32_t quality) {
    fence_.Run([&] {
      jpeg_create_compress(&compressor_);
      // Creation clears the struct, so the destination can't be set earlier.
      compressor_.dest = &destination_;
      compressor_.image_width = width;
      compressor_.image_height = height;
      compressor_.input_components = kComponents;
      compressor_.in_color_space = JCS_RGB;
      jpeg_set_defaults(&compressor_);
      SetQuantisation(version, quality);
      // TRUE has all tables written with the image, even those that jpeg_write_tables has just
      // sent.
      jpeg_start_compress(&compressor_, TRUE);
      for (size_t y = 0; y < height; ++y) {
        // The library's type for rows is not const, but compression only reads them.
        auto* row = const_cast<JSAMPLE*>(&pixels[y * width * kComponents]);
        jpeg_write_scanlines(&compressor_, &row, 1);
      }
      jpeg_finish_compress(&compressor_);
    });
    return {output_.begin(), output_.end()};
  }

 private:
  static constexpr size_t kBlockSize = 4096;

  static JpegEncoder& Of(auto* state) { return *static_cast<JpegEncoder*>(state->client_data); }

  void SetQuantisation(VersionCode version, uint32_t quality) {
    if (version.IsProfile()) {
      jpeg_set_linear_quality(&compressor_, kUnscaled, TRUE);
      // Writes a complete stream of tables, so the destination is opened and closed twice and
      // output_ gathers both streams in turn.
      jpeg_write_tables(&compressor_);
      return;
    }
    // Quality 100 gives tables in which every step is 1.
    QuantTables tables = jpegQualityTables(version.HeedsJPEGQuality() ? quality : 100);
    jpeg_add_quant_table(&compressor_, 0, tables.luminance.data(), kUnscaled, TRUE);
    jpeg_add_quant_table(&compressor_, 1, tables.chrominance.data(), kUnscaled, TRUE);
    // Huffman tables are fitted to the image, which takes a second pass over its coefficients.
    compressor_.optimize_coding = TRUE;
  }

  /// Moves what the block holds to the output, and gives the library the block again.
  void Drain(size_t count) {
    // If the output can't grow, CallBack jumps and the lines below are not reached.
    fence_.CallBack([&] { output_.insert(output_.end(), block_.begin(), block_.begin() + count); });
    destination_.next_output_byte = block_.data();
    destination_.free_in_buffer = block_.size();
  }

  ErrorFence fence_;
  jpeg_compress_struct compressor_ = {};
  jpeg_error_mgr errors_ = {};
  jpeg_destination_mgr destination_ = {};
  std::array<uint8_t, kBlockSize> block_ = {};
  std::deque<uint8_t> output_;  // Grows without copying megabytes.
};

}  // namespace

std::vector<uint8_t> EncodeJPEG(std::span<const uint8_t> pixels, uint32_t width, uint32_t height, VersionCode version,
                                uint32_t quality) {
  return JpegEncoder().Encode(pixels, width, height, version, quality);
}

}  // namespace vantle
