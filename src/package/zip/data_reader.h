#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "package/zip/codec.h"
#include "package/zip/file_system.h"

namespace vantle::pkg::zip {

/// Where an entry's content lies, and what it must turn out to be.
struct DataSource {
  std::shared_ptr<IPkgFSFile> file;
  uint64_t offset = 0;
  uint64_t stored_size = 0;
  uint64_t size = 0;
  bool deflated = false;
  std::optional<uint32_t> crc32 = std::nullopt;

  static DataSource Plain(std::shared_ptr<IPkgFSFile> file, uint64_t offset, uint64_t size) {
    return {std::move(file), offset, size, size};
  }
  static DataSource WholeFile(const std::shared_ptr<IPkgFSFile>& file) { return Plain(file, 0, file->SeekToEnd()); }
};

/// Reads exactly the content that a source promises, or throws. It positions the file for every read, so that readers
/// and a writer can share one.
class DataReader {
 public:
  explicit DataReader(DataSource source);

  /// Fills the buffer, except at the end of the content. Checks the CRC-32 there if it has seen every byte in order.
  size_t Read(std::span<char> buffer);
  /// Only for content that is not deflated, and only up to its size.
  void Seek(uint64_t position);

  /// Hands the rest of the content to `consume`, block by block.
  template <typename Consumer>
  void ReadAll(Consumer consume) {
    std::array<char, 4 * kBlockSize> block;
    while (const size_t count = Read(block)) consume(std::string_view(block.data(), count));
  }

  uint64_t Position() const { return position_; }
  const DataSource& Source() const { return source_; }

 private:
  void ReadStored(std::span<char> buffer);
  void Inflate(std::span<char> buffer);

  DataSource source_;
  uint64_t position_ = 0;
  uint64_t stored_position_ = 0;
  std::optional<uint32_t> crc32_ = 0;  ///< Of the bytes before `position_`; unknown after a seek.
  std::optional<Inflater> inflater_;
  std::array<char, kBlockSize> input_block_{};
  std::string_view input_;  ///< What the inflater has yet to take from `input_block_`.
};

}  // namespace vantle::pkg::zip
