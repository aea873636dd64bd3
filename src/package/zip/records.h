#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "package/zip/file_system.h"

/// The records of a zip archive, after APPNOTE.TXT: one disk, no encryption, with the Zip64 extensions.
namespace vantle::pkg::zip {

inline constexpr uint16_t kStored = 0;
inline constexpr uint16_t kDeflated = 8;

inline constexpr uint16_t kFlagMaximumCompression = 1 << 1;
inline constexpr uint16_t kFlagDataDescriptor = 1 << 3;
/// The name is UTF-8; without it, extractors read a name as code page 437.
inline constexpr uint16_t kFlagUtf8Name = 1 << 11;

inline constexpr uint16_t kVersionDeflate = 20;
inline constexpr uint16_t kVersionZip64 = 45;

/// A field that holds its largest value says that the true one is in a Zip64 record.
inline constexpr uint16_t kEscape16 = 0xFFFF;
inline constexpr uint32_t kEscape32 = 0xFFFFFFFF;

inline constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
inline constexpr uint32_t kDataDescriptorSignature = 0x08074B50;
inline constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
inline constexpr uint32_t kZip64EndSignature = 0x06064B50;
inline constexpr uint32_t kZip64LocatorSignature = 0x07064B50;
inline constexpr uint32_t kEndSignature = 0x06054B50;
inline constexpr uint16_t kZip64ExtraId = 1;

/// The sizes of the records without their names, extra fields and comments.
inline constexpr size_t kLocalHeaderSize = 30;
inline constexpr size_t kCentralHeaderSize = 46;
inline constexpr size_t kZip64EndSize = 56;
inline constexpr size_t kZip64LocatorSize = 20;
inline constexpr size_t kEndSize = 22;

/// One record of the central directory, with the true values of the fields that Zip64 widens.
struct ZpCentralDirEntry {
  uint16_t version_made_by = kVersionDeflate;
  uint16_t version_needed = kVersionDeflate;
  uint16_t flags = 0;
  uint16_t method = kStored;
  uint32_t date_time = 0;  ///< As `DosDateTime` gives it.
  uint32_t crc32 = 0;
  uint64_t compressed_size = 0;
  uint64_t size = 0;
  uint16_t internal_attributes = 0;
  uint32_t external_attributes = 0;
  uint64_t header_offset = 0;
  std::string name;
  std::string extra;  ///< Without the Zip64 block, which is made anew from the values.
  std::string comment;

  /// Not in the archive: where the data begin, known once the local header has been read or written.
  std::optional<uint64_t> data_offset;
  /// Not in the archive: the offset of the first byte that cannot belong to this entry.
  uint64_t end_limit = 0;

  bool HasLargeSize() const { return size >= kEscape32 || compressed_size >= kEscape32; }
  bool NeedsZip64() const { return HasLargeSize() || header_offset >= kEscape32; }
};

using CentralDirectory = std::vector<std::shared_ptr<ZpCentralDirEntry>>;

/// The local time, rounded up to an even second: DOS date in the high half, DOS time in the low half.
uint32_t DosDateTime(std::time_t time);

/// Throws unless a header can hold the name.
void CheckNameLength(std::string_view name);

/// The local header with its name. Its length depends only on the name and on `zip64`.
std::string EncodeLocalHeader(const ZpCentralDirEntry& record, bool zip64);

/// `zip64` says whether the local header has a Zip64 block.
std::string EncodeDataDescriptor(const ZpCentralDirEntry& record, bool zip64);

/// Appends the central headers and the end records to the file.
void WriteCentralDirectory(IPkgFSFile& file, const CentralDirectory& directory);

/// Whether the file begins with a local header's signature.
bool HasZipSignature(IPkgFSFile& file);

/// Reads all central headers. No count, size or offset is believed beyond what the file can hold.
CentralDirectory ReadCentralDirectory(IPkgFSFile& file);

/// Reads an entry's local header and returns the offset of its data, which are sure to end within `end_limit`.
uint64_t ReadDataOffset(IPkgFSFile& file, const ZpCentralDirEntry& record);

}  // namespace vantle::pkg::zip
