/*
 * Writes content to a file at a moving offset, deflating it on the way if asked, and wraps an
 * archive entry's header around it. `Write`, `Seek` and `Finish` do the common work and call
 * hooks, through which `EntryWriter` writes the header, keeps the CRC-32 and completes the shared
 * record. The record's final sizes are known only after `Finish`.
 */
#include "package/zip/data_writer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "package/zip/data_reader.h"
#include "package/zip/exception.h"

namespace vantle::pkg::zip {
namespace {

constexpr const char* kWriteFailed = "write (deflate) failed";

uint64_t DataOffset(const ZpCentralDirEntry& record, bool zip64) {
  return record.header_offset + EncodeLocalHeader(record, zip64).size();
}

uint32_t Crc32Of(DataSource source) {
  uint32_t crc = 0;
  DataReader(std::move(source)).ReadAll([&](std::string_view block) { crc = UpdateCrc32(crc, block); });
  return crc;
}

}  // namespace

DataWriter::DataWriter(std::shared_ptr<IPkgFSFile> file, uint64_t offset, bool deflate)
    : file_(std::move(file)), offset_(offset) {
  if (deflate) deflater_.emplace();
}

void DataWriter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  // The flag is set before the work and cleared after it, so an exception from anything in between
  // leaves it set.
  if (std::exchange(failed_, true)) throw PackageException(kWriteFailed);
  BeforeWrite(bytes);
  if (deflater_) {
    std::array<char, kBlockSize> block;
    for (std::string_view rest = bytes; !rest.empty();) WriteStored(deflater_->Deflate(rest, block));
  } else {
    WriteStored(bytes);
  }
  position_ += bytes.size();
  // Writing over old bytes does not shrink the content: after 10 bytes, a seek to 4 and 3 more
  // bytes, the position is 7 and the size still 10.
  size_ = std::max(size_, position_);
  failed_ = false;
}

void DataWriter::Seek(uint64_t position) {
  BeforeSeek();
  if (position > size_) throw PackageException(kIllegalSeek);
  position_ = stored_position_ = position;
}

void DataWriter::Finish() {
  if (failed_) throw PackageException(kWriteFailed);
  // Finishing an unused deflater would still emit a few bytes; skipping it lets empty content have
  // a stored size of 0.
  if (deflater_ && size_ > 0) {
    std::array<char, kBlockSize> block;
    for (std::string_view tail; !(tail = deflater_->Finish(block)).empty();) WriteStored(tail);
  }
  // Without a deflater a seek may have left `stored_position_` short of the end, so the size
  // counts instead.
  AfterFinish(deflater_ ? stored_position_ : size_);
}

void DataWriter::WriteStored(std::string_view bytes) {
  if (bytes.empty()) return;
  file_->SeekTo(offset_ + stored_position_);
  file_->Write(bytes);
  stored_position_ += bytes.size();
}

EntryWriter::EntryWriter(std::shared_ptr<IPkgFSFile> file, std::shared_ptr<ZpCentralDirEntry> record, bool raw)
    : DataWriter(std::move(file), DataOffset(*record, record->HasLargeSize()), !raw && record->method != kStored),
      record_(std::move(record)),
      raw_(raw),
      zip64_(record_->HasLargeSize()) {}

void EntryWriter::BeforeWrite(std::string_view bytes) {
  // This first header holds provisional values; `AfterFinish` writes the final one over it.
  if (Size() == 0) WriteLocalHeader();
  if (!raw_) record_->crc32 = UpdateCrc32(record_->crc32, bytes);
}

void EntryWriter::BeforeSeek() {
  if (record_->method != kStored) {
    throw PackageException("unsupported operation: can't seek when writing compressed file");
  }
  // The CRC-32 of bytes that were written over can only be had by reading them back.
  if ((File()->GetMode() & kRead) == 0) throw PackageException("Package only open for write");
  sought_ = true;
}

void EntryWriter::AfterFinish(uint64_t stored_size) {
  ZpCentralDirEntry& record = *record_;
  const uint64_t data_offset = DataOffset(record, zip64_);
  // The running CRC-32 assumes bytes in order, so after a seek it is computed afresh from the
  // file.
  if (sought_ && !raw_) record.crc32 = Crc32Of(DataSource::Plain(File(), data_offset, stored_size));
  // No bytes at all are not a valid deflate stream, so an empty entry is recorded as stored.
  if (stored_size == 0) {
    record.method = kStored;
    record.crc32 = 0;
  }
  // For raw deflated bytes `Size()` is the compressed length, so the announced size stays.
  if (!raw_ || record.method == kStored) record.size = Size();
  record.compressed_size = stored_size;
  record.version_made_by = record.version_needed = record.NeedsZip64() ? kVersionZip64 : kVersionDeflate;
  // The data already lie behind a header of fixed length, so 64-bit fields cannot be added now.
  if (!zip64_ && record.HasLargeSize()) throw PackageException("file size too big");

  WriteLocalHeader();
  record.data_offset = data_offset;
  record.end_limit = data_offset + stored_size;
  // A raw rewrite can bring this flag along from the record it copies.
  if ((record.flags & kFlagDataDescriptor) != 0) {
    File()->SeekTo(record.end_limit);
    File()->Write(EncodeDataDescriptor(record, zip64_));
  }
}

void EntryWriter::WriteLocalHeader() {
  File()->SeekTo(record_->header_offset);
  File()->Write(EncodeLocalHeader(*record_, zip64_));
}

}  // namespace vantle::pkg::zip
