// The bytes of an archive: what is written, and what the reader makes of damage.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "tests/package/memory_file_system.h"
#include "tests/package/zip_helpers.h"

namespace vantle::pkg::zip {
namespace {

using namespace test;

// The 64-bit type keeps products such as 5 * kGiB from wrapping at 32 bits.
constexpr uint64_t kGiB = uint64_t{1} << 30;
constexpr uint32_t kCrcOfDigits = 0xCBF43926;  // The check value of CRC-32, for "123456789".

// Puts the lowest byte first and drops what does not fit: Le(0x1234, 2) gives 34 12.
std::string Le(uint64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}
std::string U16(uint64_t value) { return Le(value, 2); }
std::string U32(uint64_t value) { return Le(value, 4); }
std::string U64(uint64_t value) { return Le(value, 8); }

// Takes 22 bytes. The count appears twice, for this disk and for the whole archive, and the last
// field is the length of a comment, at offset 20.
std::string EndRecord(uint64_t count, uint64_t size, uint64_t offset) {
  return "PK\5\6" + U32(0) + U16(count) + U16(count) + U32(size) + U32(offset) + U16(0);
}

// A record of 56 bytes and its locator of 20. The 44 is the record's length without its first 12
// bytes, the signature and this very field. The locator points to offset + size, so the record has
// to follow the directory directly.
std::string Zip64EndRecords(uint64_t count, uint64_t size, uint64_t offset, int disks = 1) {
  return "PK\6\6" + U64(44) + U16(45) + U16(45) + U64(0) + U64(count) + U64(count) + U64(size) + U64(offset) +
         "PK\6\7" + U32(0) + U64(offset + size) + U32(disks);
}

/// An entry written by hand. Its headers are 31 and 47 bytes long.
struct HandMade {
  char name;
  int flags;
  int method;
  uint32_t crc;
  // The bytes as they lie in the archive, compressed if the method says so; size below is the
  // length after unpacking.
  std::string data;
  uint32_t size;
  std::string date_time = U32(0x00210000);

  // The 26 bytes that both headers share. They start at 4 in the local header and at 6 in the
  // central one, so a field such as the flags is at 6 in one and at 8 in the other.
  std::string Common() const {
    return U16(20) + U16(flags) + U16(method) + date_time + U32(crc) + U32(data.size()) + U32(size) + U16(1) + U16(0);
  }
  std::string Local() const { return "PK\3\4" + Common() + name + data; }
  // The offset is where the entry's local header starts in the archive.
  std::string Central(uint32_t offset) const {
    return "PK\1\2" + U16(20) + Common() + U16(0) + U16(0) + U16(0) + U32(0) + U32(offset) + name;
  }
};

class ZipFormat : public testing::Test {
 protected:
  std::shared_ptr<ZipPackage> Begin() {
    auto package = Open("p", kNew, &memory_);
    package->BeginWriting();
    return package;
  }

  Contents Read(const std::string& archive) {
    // Emptied first, since a shorter archive written over a longer one would keep the old tail.
    memory_.files["in"].Resize(0);
    memory_.files["in"].Write(0, archive);
    return ContentsOf(*Open("in", kRead, &memory_));
  }

  MemoryFileSystem memory_;
  // Refers to an element of memory_, which therefore has to be declared first.
  SparseBytes& bytes_ = memory_.files["p"];
};

TEST_F(ZipFormat, WritesStoredDeflatedAndEmptyEntries) {
  const auto package = Begin();
  // The clock may tick while the package is written, so the entry's time is compared with readings
  // from before and after.
  const uint32_t earliest = DosDateTime(std::time(nullptr));
  package->GetFile("s", false)->SetCompressionMethod(kStored);
  Put(*package, "s", "123456789");
  Put(*package, "d", "a");
  Put(*package, "e", "");
  package->Commit();
  const uint32_t latest = DosDateTime(std::time(nullptr));

  // Dates are copied from the output, as they vary by run. The local parts take 40, 34 and 31
  // bytes, so the entries start at 0, 40 and 74, their dates lie 10 bytes further, and the
  // directory starts at 105 with 3 * 47 = 141 bytes.
  const HandMade stored{'s', 0, 0, kCrcOfDigits, "123456789", 9, bytes_.Read(10, 4)};
  // One final block in the fixed code: the literal, then the end of the block.
  const HandMade deflated{'d', 2, 8, 0xE8B7BE43, std::string("\x4B\x04\x00", 3), 1, bytes_.Read(50, 4)};
  // Without data there is nothing to deflate: the method falls back to 0, while the flags stay
  // those of a deflated entry.
  const HandMade empty{'e', 2, 0, 0, "", 0, bytes_.Read(84, 4)};
  EXPECT_EQ(bytes_.Read(), stored.Local() + deflated.Local() + empty.Local() + stored.Central(0) +
                               deflated.Central(40) + empty.Central(74) + EndRecord(3, 141, 105));
  EXPECT_TRUE(stored.date_time == U32(earliest) || stored.date_time == U32(latest));
}

TEST_F(ZipFormat, NamesInUtf8AreMarkedSo) {
  const auto package = Begin();
  package->SetDefaultCompressionMethod(kStored);
  // An "e" with an acute accent in UTF-8, the same in Latin-1, and a surrogate, which UTF-8 cannot hold.
  const std::vector<std::string> names = {"\xC3\xA9", "\xE9", "\xED\xA0\x80", "e"};
  for (const std::string& name : names) package->GetFile(name, false);
  package->Commit();

  // Bit 0x0800 marks a UTF-8 name. Plain ASCII such as "e" goes without it, as do the two names
  // that are not valid UTF-8.
  const std::vector<uint16_t> flags = {0x0800, 0, 0, 0};
  uint64_t local = 0;
  uint64_t central = 0;
  // The entries have no data, so the directory starts right after the local headers of 30 bytes
  // plus name.
  for (const std::string& name : names) central += 30 + name.size();
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(bytes_.Read(local + 6, 2), U16(flags[i])) << i;
    EXPECT_EQ(bytes_.Read(central + 8, 2), U16(flags[i])) << i;
    local += 30 + names[i].size();
    central += 46 + names[i].size();
  }
}

#ifndef _WIN32  // The time zone is set the POSIX way.
TEST(ZipTime, IsLocalAndRoundedUpToEvenSeconds) {
  const auto in_a_zone_two_hours_east = [] {
    // POSIX counts offsets westward, so -2 means two hours east and 01:46:40 UTC becomes 03:46:40.
    // Seconds are stored halved: 39 and 40 both give 20, and 41 gives 21.
    setenv("TZ", "EAST-2", 1);
    tzset();
    constexpr uint32_t kDate = (2001 - 1980) << 9 | 9 << 5 | 9;  // 10^9 is 2001-09-09 01:46:40 UTC.
    constexpr uint32_t kExpected = kDate << 16 | 3 << 11 | 46 << 5 | 40 / 2;
    return DosDateTime(1'000'000'000) == kExpected && DosDateTime(999'999'999) == kExpected &&
           DosDateTime(1'000'000'001) == kExpected + 1;
  };
  // The check runs in a child process, so the changed time zone does not reach other tests.
  EXPECT_EXIT(std::_Exit(in_a_zone_two_hours_east() ? 0 : 1), testing::ExitedWithCode(0), "");
  EXPECT_EQ(DosDateTime(300'000'000), 0x00150000U);  // In 1979.
}
#endif

TEST_F(ZipFormat, Zip64BeginsAt65535Entries) {
  const auto package = Begin();
  package->SetDefaultCompressionMethod(kStored);
  // Starting at 100000 gives each name six digits, hence headers of 30 + 6 and 46 + 6 bytes.
  for (int i = 0; i < 65534; ++i) package->GetFile(std::to_string(100000 + i), false);
  package->Commit();
  constexpr uint64_t kLocal = 36;
  constexpr uint64_t kCentral = 52;
  constexpr uint64_t kFirstSize = 65534 * (kLocal + kCentral) + 22;
  ASSERT_EQ(bytes_.Size(), kFirstSize);
  // One entry below the limit: 65535 is 0xFFFF, the value that sends a reader to the Zip64 record.
  EXPECT_EQ(bytes_.Read(kFirstSize - 22), EndRecord(65534, 65534 * kCentral, 65534 * kLocal));

  package->BeginWriting();
  Put(*package, "latest", "x");
  package->Commit();
  // The second commit appends behind the whole first archive, old directory and end record
  // included, so the new directory follows the 36-byte header and one data byte of "latest".
  constexpr uint64_t kOffset = kFirstSize + kLocal + 1;
  // Size and offset still fit in 32 bits, so the plain end record gives them in full and marks the
  // count alone.
  EXPECT_EQ(bytes_.Read(kOffset + 65535 * kCentral),
            Zip64EndRecords(65535, 65535 * kCentral, kOffset) + EndRecord(0xFFFF, 65535 * kCentral, kOffset));

  const ScratchDirectory scratch;
  WriteFile(scratch.Path("p.zip"), bytes_.Read());
  const std::string names = CheckedNames(scratch.Path("p.zip"));
  EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 65535);
}

TEST(ZipLargeFile, EntriesMayLieBeyond4GiB) {
  const ScratchDirectory scratch;
  const std::string path = scratch.Path("p.zip");
  const auto package = Open(path, kNew);
  package->BeginWriting();
  Put(*package, "near", "1");
  package->GetFSFile()->Truncate(5 * kGiB);  // A hole, which takes no room on the disk.
  // Lands behind the hole, so its header and the directory have offsets that 32 bits cannot hold.
  Put(*package, "far", "2");
  package->Commit();
  package->Close();
  EXPECT_EQ(CheckedNames(path), "near\nfar\n");

  const auto reopened = Open(path, kRead);
  EXPECT_EQ(ContentsOf(*reopened), (Contents{{"near", "1"}, {"far", "2"}}));
  reopened->SaveAs(scratch.Path("small.zip"), kNew);
  EXPECT_EQ(CheckedNames(scratch.Path("small.zip")), "near\nfar\n");
  // Saving copies the entries without the hole. Each has 3 bytes of deflated data, and the 7
  // letters of both names occur in local and central headers.
  EXPECT_EQ(ReadFile(scratch.Path("small.zip")).size(), 2 * (30 + 3 + 46) + 2 * 7 + 22);  // No Zip64 is left.
}

TEST_F(ZipFormat, AnAnnouncedLargeSizeGetsZip64Blocks) {
  const auto package = Begin();
  const auto file = package->GetFile("a", false);
  // A raw stream takes bytes as already compressed, so size and checksum are the ones set here,
  // and they need not match "abc".
  file->SetSize64(5 * kGiB);
  file->SetCrc32(77);
  *file->OpenStream(kWrite, /*raw=*/true) << "abc";
  package->Commit();

  const std::string common =
      U16(45) + U16(2) + U16(8) + bytes_.Read(10, 4) + U32(77) + U32(3) + U32(0xFFFFFFFF) + U16(1);
  // The local block holds both sizes, 4 + 16 = 20 bytes, although the compressed size fits in its
  // header field. The central block holds just the size that does not fit, 4 + 8 = 12 bytes.
  const std::string local = "PK\3\4" + common + U16(20) + "a" + U16(1) + U16(16) + U64(5 * kGiB) + U64(3) + "abc";
  const std::string central =
      "PK\1\2" + U16(45) + common + U16(12) + std::string(14, '\0') + "a" + U16(1) + U16(8) + U64(5 * kGiB);
  EXPECT_EQ(bytes_.Read(), local + central + EndRecord(1, central.size(), local.size()));

  const auto read = Open("p", kRead, &memory_)->GetFile("a", true);
  EXPECT_EQ(read->GetSize64(), 5 * kGiB);
  EXPECT_EQ(read->GetCompressedSize64(), 3U);
  EXPECT_EQ(read->GetCrc32(), 77U);
  EXPECT_EQ(Rest(*read->OpenStream(kRead, /*raw=*/true)), "abc");
}

TEST_F(ZipFormat, ALargeSizeMustBeAnnounced) {
  // A local header without a Zip64 block has no room for 0xFFFFFFFF, which says that the size is in that block.
  for (const uint64_t size : {uint64_t{0xFFFFFFFF}, 4 * kGiB}) {
    const auto stream = Begin()->GetFile("a", false)->OpenStream(kWrite, /*raw=*/true);
    const std::string zeros(size_t{1} << 20, '\0');
    for (uint64_t left = size; left > 0; left -= std::min<uint64_t>(left, zeros.size())) {
      stream->write(zeros.data(), static_cast<std::streamsize>(std::min<uint64_t>(left, zeros.size())));
    }
    EXPECT_EQ(FailureOf([&] { stream->Close(); }), "file size too big") << size;
  }
}

/// "s" at 0 with its data at 31, "d" at 40 with its data at 71, their central headers at 85 and 132, the end at 179.
std::string SoundArchive() {
  const HandMade stored{'s', 0, 0, kCrcOfDigits, "123456789", 9};
  // A final deflate block of the uncompressed kind: a header byte, the length, its complement,
  // then the plain digits. These 14 bytes end at 71 + 14 = 85.
  const HandMade deflated{'d', 0, 8, kCrcOfDigits, "\1" + U16(9) + U16(0xFFFF - 9) + "123456789", 9};
  return stored.Local() + deflated.Local() + stored.Central(0) + deflated.Central(40) + EndRecord(2, 94, 85);
}

std::string SoundZip64Archive(int disks) {
  // Cuts off the end record at 179 and puts the Zip64 record there, its locator at 235 and a new
  // end record at 255.
  return SoundArchive().substr(0, 179) + Zip64EndRecords(2, 94, 85, disks) + EndRecord(0xFFFF, 94, 85);
}

TEST_F(ZipFormat, FindsTheEndRecords) {
  const Contents expected = {{"d", "123456789"}, {"s", "123456789"}};
  EXPECT_EQ(Read(SoundZip64Archive(1)), expected);
  EXPECT_EQ(Read(SoundZip64Archive(0)), expected);
  // From 4075 to 4077 the signature straddles two of the search's windows.
  for (const int comment : {0, 1, 4074, 4075, 4076, 4077, 4078, 65535}) {
    EXPECT_EQ(Read(SoundArchive().replace(199, 2, U16(comment)) + std::string(comment, 'c')), expected) << comment;
  }
}

TEST_F(ZipFormat, DamageIsReported) {
  // Overwrites in place, so the archive keeps its length and other offsets stay valid.
  const auto with = [](size_t at, const std::string& bytes) { return SoundArchive().replace(at, bytes.size(), bytes); };
  const auto zip64_with = [](size_t at, const std::string& bytes) {
    return SoundZip64Archive(1).replace(at, bytes.size(), bytes);
  };
  // Positions are the start of a record plus the offset of a field: 132 + 24 is the unpacked size
  // of "d". The size UINT64_MAX - 10 is chosen because adding the offset 85 wraps round to 74,
  // which would seem to lie inside the file. A name length of 10 at 85 + 28 swallows 9 bytes of
  // the next header and leaves 38, too few for its fixed 46.
  const std::pair<std::string, const char*> cases[] = {
      {"", "Not a Zip file"},
      {with(0, "X"), "Not a Zip file"},
      {SoundArchive().substr(0, 21), "Could not read ECD"},
      {SoundArchive().substr(0, 200), "Could not read ECD"},
      {with(179, "X"), "Could not find ECD"},
      {with(199, U16(1)), "Could not read file comment"},
      {with(189, U16(3)), "Too many CD entries"},
      {with(189, U16(1)), "Too few CD entries"},
      {with(191, U32(95)), "CD lies outside the file"},
      {with(189, U16(0xFFFF)), "Bad Zip64 ECDL signature"},
      {"PK\3\4" + EndRecord(0xFFFF, 0, 0), "Could not read Zip64 ECDL"},
      {zip64_with(243, U64(UINT64_MAX)), "Could not read Zip64 ECD"},
      {zip64_with(179, "X"), "Bad Zip64 ECD signature"},
      {zip64_with(211, U64(uint64_t{1} << 40)), "Too many CD entries"},
      {zip64_with(219, U64(UINT64_MAX - 10)), "CD lies outside the file"},
      {with(132, "X"), "Bad CDH signature"},
      {with(85 + 28, U16(10)), "Couldn't read all bytes of CDH"},
      {with(132 + 28, U16(2)), "Could not read file name"},
      {with(132 + 30, U16(1)), "Could not read extra field"},
      {with(132 + 32, U16(1)), "Could not read file comment"},
      {with(132 + 42, U32(1000)), "Couldn't read all bytes of LFH"},
      {with(40, "X"), "Bad LFH signature"},
      {with(26, U16(11)), "Could not read file name"},
      {with(28, U16(10)), "Could not read extra field"},
      {with(85 + 20, U32(10) + U32(10)), "Entry data lie outside the entry"},  // Into the next entry.
      {with(132 + 20, U32(15)), "Entry data lie outside the entry"},           // Into the directory.
      {with(85 + 24, U32(10)), "Entry data do not have the recorded size"},
      {with(132 + 24, U32(10)), "Entry data do not have the recorded size"},
      {with(132 + 24, U32(8)), "Bad CRC-32"},
      {with(31, "X"), "Bad CRC-32"},
      {with(132 + 20, U32(13)), "Zip inflate exception: -5"},
      {with(71, "\7"), "Zip inflate exception: -3 invalid block type"},
  };
  for (const auto& damaged : cases) {
    // The difference of the addresses is the index of the case, counted from 0.
    EXPECT_EQ(FailureOf([&] { Read(damaged.first); }), damaged.second) << "case " << &damaged - cases;
  }
  // Sends the central header of "d" to the local header of "s"; just the type of the exception is
  // checked.
  EXPECT_THROW(Read(with(132 + 42, U32(0))), PackageException);  // Two entries on the same bytes.
}

}  // namespace
}  // namespace vantle::pkg::zip
