/*
 * Turns the bytes of a zip archive into `ZpCentralDirEntry` records and checks their places
 * against the file. The directory is read from the back: the end record is found first, the Zip64
 * records replace its values if one is escaped, then the central headers are read and each record
 * gets its end limit. Reading an entry's local header is a separate, later step that relies on
 * that limit. Apart from the signature check at the start of the file, all reading goes through a
 * `Region`, which throws rather than leave its range, and `Fields` then decodes the bytes in
 * order.
 */
#include <algorithm>
#include <array>

#include "package/zip/exception.h"
#include "package/zip/records.h"

namespace vantle::pkg::zip {
namespace {

constexpr size_t kSignatureSize = sizeof(uint32_t);
constexpr size_t kSearchWindowSize = 4096;

constexpr const char* kCannotReadEnd = "Could not read ECD";
constexpr const char* kCannotReadName = "Could not read file name";
constexpr const char* kCannotReadExtra = "Could not read extra field";
constexpr const char* kCannotReadComment = "Could not read file comment";

/// Takes little-endian fields from the front of some bytes. The caller makes sure that they are there.
class Fields {
 public:
  explicit Fields(std::string_view bytes) : bytes_(bytes) {}

  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Number(4)); }
  uint64_t U64() { return Number(8); }
  // Gives fewer bytes when fewer are left, and the numbers then count the lacking ones as zero.
  // `ParseExtraField` leans on this for blocks that claim more than there is.
  std::string_view Take(size_t size) {
    const std::string_view taken = bytes_.substr(0, size);
    bytes_.remove_prefix(taken.size());
    return taken;
  }
  std::string_view Rest() const { return bytes_; }

 private:
  uint64_t Number(size_t size) {
    uint64_t value = 0;
    int shift = 0;
    for (const char byte : Take(size)) {
      // The bytes 50 4B 01 02 become 0x02014B50. Without the cast to `uint8_t`, a byte from 0x80
      // up could be sign-extended and spoil the higher bits.
      value |= uint64_t{static_cast<uint8_t>(byte)} << shift;
      shift += 8;
    }
    return value;
  }

  std::string_view bytes_;
};

/// Reads on through a part of a file, and never beyond it.
class Region {
 public:
  // A range that ends before it begins counts as empty, so reading any byte of it throws. The file
  // is positioned only here: nothing else may move it until the region has been read.
  Region(IPkgFSFile& file, uint64_t begin, uint64_t end) : file_(file), remaining_(begin < end ? end - begin : 0) {
    if (remaining_ > 0) file_.SeekTo(begin);
  }

  std::string Read(size_t size, const char* failure) {
    // Checked before the string is made, so a length field cannot demand more memory than the
    // region has bytes.
    if (size > remaining_) throw PackageIOException(failure);
    std::string bytes(size, '\0');
    if (file_.Read(bytes) != size) throw PackageIOException(failure);
    remaining_ -= size;
    return bytes;
  }

  uint64_t Remaining() const { return remaining_; }

 private:
  IPkgFSFile& file_;
  uint64_t remaining_;
};

/// What the end records say about the central directory.
struct DirectoryPlace {
  uint64_t count = 0;
  uint64_t size = 0;
  uint64_t offset = 0;
  uint64_t end_limit = 0;  ///< Where the end records begin.
};

uint64_t FindEndRecord(IPkgFSFile& file, uint64_t file_size) {
  if (file_size < kEndSize) throw PackageIOException(kCannotReadEnd);
  // The usual place comes first, since the record's own fields may look like a signature.
  const uint64_t usual = file_size - kEndSize;
  if (Fields(Region(file, usual, file_size).Read(kEndSize, kCannotReadEnd)).U32() == kEndSignature) return usual;

  // Goes backwards and takes the last signature. With 10000 bytes the windows are 5904 to 10000,
  // 1811 to 5907 and 0 to 1814; then `end` is 3, too short for a signature, and the loop stops.
  for (uint64_t end = file_size; end >= kSignatureSize;) {
    const size_t size = std::min<uint64_t>(end, kSearchWindowSize);
    const uint64_t begin = end - size;
    const size_t found = Region(file, begin, end).Read(size, kCannotReadEnd).rfind("PK\x05\x06");
    if (found != std::string::npos) return begin + found;
    end = begin + kSignatureSize - 1;  // A signature may straddle two windows.
  }
  throw PackageIOException("Could not find ECD");
}

DirectoryPlace ReadZip64EndRecords(IPkgFSFile& file, uint64_t end_offset) {
  // The locator stands right before the end record. For an end record at offset 12 the minimum
  // keeps the subtraction from wrapping; the region then has 12 bytes and the read throws.
  const uint64_t locator_offset = end_offset - std::min<uint64_t>(end_offset, kZip64LocatorSize);
  const std::string locator_bytes =
      Region(file, locator_offset, end_offset).Read(kZip64LocatorSize, "Could not read Zip64 ECDL");
  Fields locator(locator_bytes);
  if (locator.U32() != kZip64LocatorSignature) throw PackageIOException("Bad Zip64 ECDL signature");
  locator.Take(4);  // The disk.

  DirectoryPlace place;
  // The directory must now end before the Zip64 end record, which in turn must fit before the
  // locator.
  place.end_limit = locator.U64();
  const std::string bytes =
      Region(file, place.end_limit, locator_offset).Read(kZip64EndSize, "Could not read Zip64 ECD");
  Fields end(bytes);
  if (end.U32() != kZip64EndSignature) throw PackageIOException("Bad Zip64 ECD signature");
  end.Take(28);  // The record's size, the versions, the disks and this disk's count.
  place.count = end.U64();
  place.size = end.U64();
  place.offset = end.U64();
  return place;
}

DirectoryPlace ReadEndRecords(IPkgFSFile& file) {
  const uint64_t file_size = file.SeekToEnd();
  DirectoryPlace place;
  place.end_limit = FindEndRecord(file, file_size);
  Region region(file, place.end_limit, file_size);
  const std::string bytes = region.Read(kEndSize, kCannotReadEnd);
  Fields end(bytes);
  end.Take(10);  // The signature, the disks and this disk's count.
  place.count = end.U16();
  place.size = end.U32();
  place.offset = end.U32();
  // Read only to make sure that the comment fits into the file.
  region.Read(end.U16(), kCannotReadComment);
  // One escaped field is enough, and then all three values come from the Zip64 record.
  const bool zip64 = place.count == kEscape16 || place.size == kEscape32 || place.offset == kEscape32;
  return zip64 ? ReadZip64EndRecords(file, place.end_limit) : place;
}

/// Takes the Zip64 block's values into the record, and keeps the other blocks as they are.
void ParseExtraField(std::string_view extra, ZpCentralDirEntry& record) {
  constexpr size_t kBlockHeaderSize = 4;
  for (Fields blocks(extra); !blocks.Rest().empty();) {
    const std::string_view start = blocks.Rest();
    const uint16_t id = blocks.U16();
    const uint16_t size = blocks.U16();
    Fields block(blocks.Take(size));
    if (id != kZip64ExtraId) {
      record.extra += start.substr(0, kBlockHeaderSize + size);
      continue;
    }
    // The block holds only the escaped values, in this order. If the offset alone is escaped, the
    // first eight bytes are the offset. A value that the block is too short for stays as it was.
    for (uint64_t* value : {&record.size, &record.compressed_size, &record.header_offset}) {
      if (*value == kEscape32 && block.Rest().size() >= sizeof(uint64_t)) *value = block.U64();
    }
  }
}

ZpCentralDirEntry ReadCentralHeader(Region& region) {
  const std::string bytes = region.Read(kCentralHeaderSize, "Couldn't read all bytes of CDH");
  Fields header(bytes);
  if (header.U32() != kCentralHeaderSignature) throw PackageIOException("Bad CDH signature");
  ZpCentralDirEntry record;
  record.version_made_by = header.U16();
  record.version_needed = header.U16();
  record.flags = header.U16();
  record.method = header.U16();
  record.date_time = header.U32();
  record.crc32 = header.U32();
  record.compressed_size = header.U32();
  record.size = header.U32();
  // The lengths come from `header` while the bytes come from `region`, so these three reads must
  // keep the order of name, extra field and comment.
  record.name = region.Read(header.U16(), kCannotReadName);
  const std::string extra = region.Read(header.U16(), kCannotReadExtra);
  record.comment = region.Read(header.U16(), kCannotReadComment);
  header.Take(2);  // The disk.
  record.internal_attributes = header.U16();
  record.external_attributes = header.U32();
  record.header_offset = header.U32();
  ParseExtraField(extra, record);
  return record;
}

/// Ends every entry where the next one begins, so that no byte of the file can be read through two of them.
void SetEndLimits(CentralDirectory records, uint64_t directory_offset) {
  // Sorts a copy of the list, so the directory keeps its order while the shared records get their
  // limits. With the directory at 900 and headers at 0 and 500, the limits are 500 and 900. Of two
  // entries with the same offset, one is left with no bytes, and `ReadDataOffset` throws for it.
  std::sort(records.begin(), records.end(),
            [](const auto& a, const auto& b) { return a->header_offset > b->header_offset; });
  uint64_t limit = directory_offset;
  for (const auto& record : records) {
    record->end_limit = limit;
    limit = std::min(limit, record->header_offset);
  }
}

}  // namespace

bool HasZipSignature(IPkgFSFile& file) {
  std::array<char, kSignatureSize> bytes{};
  file.SeekTo(0);
  return file.Read(bytes) == bytes.size() && Fields({bytes.data(), bytes.size()}).U32() == kLocalHeaderSignature;
}

CentralDirectory ReadCentralDirectory(IPkgFSFile& file) {
  const DirectoryPlace place = ReadEndRecords(file);
  // Subtracts instead of adding offset and size, whose sum could overflow with 64-bit values.
  if (place.offset > place.end_limit || place.size > place.end_limit - place.offset) {
    throw PackageIOException("CD lies outside the file");
  }
  // Each entry takes at least 46 bytes, so a directory of 100 bytes can hold two at most.
  if (place.count > place.size / kCentralHeaderSize) throw PackageIOException("Too many CD entries");

  CentralDirectory directory;
  Region region(file, place.offset, place.offset + place.size);
  while (directory.size() < place.count) {
    directory.push_back(std::make_shared<ZpCentralDirEntry>(ReadCentralHeader(region)));
  }
  // A remainder shorter than a header is tolerated; a longer one means that the count was too low.
  if (region.Remaining() >= kCentralHeaderSize) throw PackageIOException("Too few CD entries");
  SetEndLimits(directory, place.offset);
  return directory;
}

uint64_t ReadDataOffset(IPkgFSFile& file, const ZpCentralDirEntry& record) {
  Region region(file, record.header_offset, record.end_limit);
  const std::string bytes = region.Read(kLocalHeaderSize, "Couldn't read all bytes of LFH");
  Fields header(bytes);
  if (header.U32() != kLocalHeaderSignature) throw PackageIOException("Bad LFH signature");
  header.Take(22);  // What the central header says too.
  // Name and extra field are read just to get past them, by the local header's own lengths.
  region.Read(header.U16(), kCannotReadName);
  region.Read(header.U16(), kCannotReadExtra);
  if (record.compressed_size > region.Remaining()) throw PackageIOException("Entry data lie outside the entry");
  // For a header at 100, a limit of 500, a five-byte name and no extra field, 365 bytes remain and
  // the data begin at 135.
  return record.end_limit - region.Remaining();
}

}  // namespace vantle::pkg::zip
