#include <algorithm>

#include "package/zip/exception.h"
#include "package/zip/records.h"
#include "platform/platform.h"

namespace vantle::pkg::zip {
namespace {

constexpr const char* kTooLong = "Math overflow exception";

/// Builds a record from little-endian fields. A value too large for its field is written as the field's escape.
class RecordBuilder {
 public:
  RecordBuilder& U16(uint64_t value) { return Put(std::min<uint64_t>(value, kEscape16), 2); }
  RecordBuilder& U32(uint64_t value) { return Put(std::min<uint64_t>(value, kEscape32), 4); }
  RecordBuilder& U64(uint64_t value) { return Put(value, 8); }
  RecordBuilder& LengthOf(std::string_view bytes) {
    if (bytes.size() > UINT16_MAX) throw PackageException(kTooLong);
    return U16(bytes.size());
  }
  RecordBuilder& Bytes(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }
  std::string Take() { return std::move(bytes_); }

 private:
  RecordBuilder& Put(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_ += static_cast<char>(value >> (8 * i));
    return *this;
  }

  std::string bytes_;
};

std::string Zip64Block(std::string_view values) {
  return RecordBuilder().U16(kZip64ExtraId).LengthOf(values).Bytes(values).Take();
}

/// The run of fields that the local and the central header share.
std::string CommonFields(const ZpCentralDirEntry& record, std::string_view extra) {
  RecordBuilder fields;
  fields.U16(record.flags).U16(record.method).U32(record.date_time);
  fields.U32(record.crc32).U32(record.compressed_size).U32(record.size);
  return fields.LengthOf(record.name).LengthOf(extra).Take();
}

std::string EncodeCentralHeader(const ZpCentralDirEntry& record) {
  RecordBuilder large_values;
  for (const uint64_t value : {record.size, record.compressed_size, record.header_offset}) {
    if (value >= kEscape32) large_values.U64(value);
  }
  const std::string extra = record.NeedsZip64() ? Zip64Block(large_values.Take()) + record.extra : record.extra;

  RecordBuilder header;
  header.U32(kCentralHeaderSignature).U16(record.version_made_by).U16(record.version_needed);
  header.Bytes(CommonFields(record, extra)).LengthOf(record.comment).U16(/*disk*/ 0);
  header.U16(record.internal_attributes).U32(record.external_attributes).U32(record.header_offset);
  return header.Bytes(record.name).Bytes(extra).Bytes(record.comment).Take();
}

std::string EncodeEndRecords(uint64_t count, uint64_t size, uint64_t offset) {
  RecordBuilder end;
  if (count >= kEscape16 || size >= kEscape32 || offset >= kEscape32) {
    constexpr size_t kUncounted = sizeof(uint32_t) + sizeof(uint64_t);  // The signature and the size field itself.
    end.U32(kZip64EndSignature).U64(kZip64EndSize - kUncounted).U16(kVersionZip64).U16(kVersionZip64);
    end.U32(/*this disk*/ 0).U32(/*first disk*/ 0).U64(count).U64(count).U64(size).U64(offset);
    end.U32(kZip64LocatorSignature).U32(/*disk*/ 0).U64(offset + size).U32(/*disks*/ 1);
  }
  end.U32(kEndSignature).U16(/*this disk*/ 0).U16(/*first disk*/ 0).U16(count).U16(count).U32(size).U32(offset);
  return end.U16(/*comment length*/ 0).Take();
}

}  // namespace

uint32_t DosDateTime(std::time_t time) {
  constexpr int kDosEpoch = 1980 - 1900;  // As `tm_year` counts.
  constexpr uint32_t kBeforeDosEpoch = 0x00150000;
  const std::optional<std::tm> local = platform::LocalTime((static_cast<uint32_t>(time) + 1U) & ~1U);
  if (!local || local->tm_year < kDosEpoch) return kBeforeDosEpoch;
  const uint32_t date = (local->tm_year - kDosEpoch) << 9 | (local->tm_mon + 1) << 5 | local->tm_mday;
  return date << 16 | local->tm_hour << 11 | local->tm_min << 5 | local->tm_sec >> 1;
}

void CheckNameLength(std::string_view name) {
  if (name.size() >= UINT16_MAX) throw PackageException(kTooLong);
}

std::string EncodeLocalHeader(const ZpCentralDirEntry& record, bool zip64) {
  const std::string extra =
      zip64 ? Zip64Block(RecordBuilder().U64(record.size).U64(record.compressed_size).Take()) : "";
  RecordBuilder header;
  header.U32(kLocalHeaderSignature).U16(zip64 ? kVersionZip64 : kVersionDeflate);
  return header.Bytes(CommonFields(record, extra)).Bytes(record.name).Bytes(extra).Take();
}

std::string EncodeDataDescriptor(const ZpCentralDirEntry& record, bool zip64) {
  RecordBuilder descriptor;
  descriptor.U32(kDataDescriptorSignature).U32(record.crc32);
  if (zip64) return descriptor.U64(record.compressed_size).U64(record.size).Take();
  return descriptor.U32(record.compressed_size).U32(record.size).Take();
}

void WriteCentralDirectory(IPkgFSFile& file, const CentralDirectory& directory) {
  const uint64_t offset = file.SeekToEnd();
  uint64_t size = 0;
  for (const auto& record : directory) {
    const std::string header = EncodeCentralHeader(*record);
    file.Write(header);
    size += header.size();
  }
  file.Write(EncodeEndRecords(directory.size(), size, offset));
}

}  // namespace vantle::pkg::zip
