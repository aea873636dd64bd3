/*
 * Delivers an entry's content from a byte range of a file, inflating it where needed, and throws
 * if it does not match the recorded size or CRC-32. `Read` clips the request and fills it through
 * `ReadStored` or `Inflate`, which itself fetches compressed blocks through `ReadStored`.
 * `position_` counts content bytes and `stored_position_` bytes in the file.
 */
#include "package/zip/data_reader.h"

#include <algorithm>
#include <utility>

#include "package/zip/exception.h"

namespace vantle::pkg::zip {
namespace {

constexpr const char* kWrongSize = "Entry data do not have the recorded size";

}  // namespace

DataReader::DataReader(DataSource source) : source_(std::move(source)) {
  if (source_.deflated) {
    inflater_.emplace();
  } else if (source_.stored_size != source_.size) {
    throw PackageException(kWrongSize);
  }
}

size_t DataReader::Read(std::span<char> buffer) {
  // With 100 bytes of content and 90 read, a 64-byte buffer shrinks to 10; at the end it shrinks
  // to 0, which stops `ReadAll`.
  buffer = buffer.first(std::min<uint64_t>(buffer.size(), source_.size - position_));
  if (inflater_) {
    Inflate(buffer);
  } else {
    ReadStored(buffer);
  }
  position_ += buffer.size();
  if (crc32_ && source_.crc32) {
    crc32_ = UpdateCrc32(*crc32_, {buffer.data(), buffer.size()});
    if (position_ == source_.size && crc32_ != source_.crc32) throw PackageException("Bad CRC-32");
  }
  return buffer.size();
}

void DataReader::Seek(uint64_t position) {
  position_ = stored_position_ = position;
  crc32_ = position == 0 ? std::optional<uint32_t>(0) : std::nullopt;
}

void DataReader::ReadStored(std::span<char> buffer) {
  if (buffer.empty()) return;
  source_.file->SeekTo(source_.offset + stored_position_);
  if (source_.file->Read(buffer) != buffer.size()) throw PackageIOException("Could not read entry data");
  stored_position_ += buffer.size();
}

void DataReader::Inflate(std::span<char> buffer) {
  while (!buffer.empty()) {
    if (inflater_->HasEnded()) throw PackageException(kWrongSize);
    if (input_.empty()) {
      // Once the stored bytes are used up this is 0; the inflater may still hold output, and
      // throws if it has none.
      const size_t count = std::min<uint64_t>(input_block_.size(), source_.stored_size - stored_position_);
      ReadStored(std::span(input_block_).first(count));
      input_ = {input_block_.data(), count};
    }
    buffer = buffer.subspan(inflater_->Inflate(input_, buffer));
  }
}

}  // namespace vantle::pkg::zip
