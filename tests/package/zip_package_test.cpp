/*
 * Drives ZipPackage through its public calls, on archives in a scratch directory or on a
 * MemoryFileSystem where calls are counted or made to fail. The usual path is Open, BeginWriting,
 * Put or OpenStream, then Commit, after which the result is read back by the same package, by a
 * fresh one, or through CheckedNames and Unzipped. Changes may also be made before BeginWriting;
 * they wait for the commit or for SaveAs. Refusals arrive as exceptions, whose messages FailureOf
 * returns for comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <locale>
#include <sstream>
#include <string>

#include "tests/package/memory_file_system.h"
#include "tests/package/zip_helpers.h"

namespace vantle::pkg::zip {
namespace {

using namespace test;

class ZipPackageTest : public testing::Test {
 protected:
  // The package comes back already open for writing, so a second BeginWriting on it is refused;
  // the caller has to commit.
  std::shared_ptr<ZipPackage> Begin(OpenMode mode = kNew) const {
    auto package = Open(path_, mode);
    package->BeginWriting();
    return package;
  }

  /// Makes the archive with the files "c", "b" and "a", each holding its name twice.
  void MakeThreeFiles() const {
    const auto package = Begin();
    for (const std::string name : {"c", "b", "a"}) Put(*package, name, name + name);
    package->Commit();
  }

  // Must stay declared before the two paths, whose initialisers call it.
  ScratchDirectory scratch_;
  std::string path_ = scratch_.Path("p\xC3\xA4.zip");
  std::string other_ = scratch_.Path("other.zip");
};

TEST_F(ZipPackageTest, OpenModes) {
  EXPECT_EQ(FailureOf([&] { Open(path_, kRead); }), "No such file or directory");
  EXPECT_EQ(FailureOf([&] { Open(path_, 8); }), "Illegal open mode: 8");
  EXPECT_EQ(FailureOf([&] { Open(path_, 4); }), "Illegal open mode: 0");
  // The archive is made anew for each mode, so that there are three entries to lose. A commit with
  // nothing written then leaves a file of zero bytes, which IsZipFile does not accept. The second
  // Close must do no harm.
  for (const OpenMode mode : {6, 22, 19 + 32}) {
    MakeThreeFiles();
    EXPECT_TRUE(ZipPackageFactory::Instance().IsZipFile(path_));
    const auto package = Begin(mode);
    package->Commit();
    package->Close();
    package->Close();
    EXPECT_EQ(ReadFile(path_), "") << mode;
    EXPECT_FALSE(ZipPackageFactory::Instance().IsZipFile(path_));
  }
}

TEST_F(ZipPackageTest, TheDefaultFileSystemCanBeReplaced) {
  MemoryFileSystem memory;
  // The factory keeps a pointer to a local object and is shared with the other tests. It has to be
  // reset before `memory` is destroyed, or their Open calls without a file system would use a dead
  // object.
  ZipPackageFactory::Instance().SetFileSystem(&memory);
  Open(path_, kNew);
  ZipPackageFactory::Instance().SetFileSystem(nullptr);
  EXPECT_TRUE(memory.files.contains(path_));
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(ZipPackageTest, MisuseIsRefused) {
  const auto package = Begin(kWrite);
  const auto file = package->GetFile("f", false);
  const auto directory = package->GetDirectory("d", false);
  directory->Create();
  // The rows share one package that is open for writing only, with "f" requested and "d" created.
  // That is why "d/" is refused as no file while the unknown "x/" is refused for its slash, and
  // why ".." counts as a directory: it leads to the root.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { package->GetFile("none", true); }, "Entry not found"},
      {[&] { package->GetDirectory("none", true); }, "Entry not found"},
      {[&] { package->GetFile("x/", false); }, "File name must not end in \"/\""},
      {[&] { package->GetFile("d/", false); }, "not a file"},
      {[&] { package->GetFile("..", false); }, "not a file"},
      {[&] { package->GetDirectory("f", false); }, "not a directory"},
      {[&] { package->GetFile(std::string(65535, 'n'), false); }, "Math overflow exception"},
      {[&] { file->AsDirectory(); }, "not a directory"},
      {[&] { directory->Create(); }, "directory exists"},
      {[&] { package->GetRootDirectory()->Create(); }, "directory exists"},
      {[&] { file->SetCompressionMethod(12); }, "Illegal compression method: 12"},
      {[&] { file->OpenStream(kCreate); }, "Illegal mode"},
      {[&] { file->OpenStream(kRead | kWrite); }, "unimplemented"},
      {[&] { file->OpenStream(kRead); }, "Package only open for write"},
      {[&] { Open(other_, kNew)->GetFile("f", false)->OpenStream(kRead); }, "Entry not found"},
      {[&] { package->GetEntryIterator("*"); }, "unimplemented"},
      {[&] { package->SetMimeType("a/b"); }, "illegal state"},
      {[&] { package->BeginWriting(); }, "illegal state"},
  };
  for (const auto& misuse : cases) EXPECT_EQ(FailureOf(misuse.first), misuse.second) << "case " << &misuse - cases;
  package->Commit();
  package->Close();
  // "f" is written although no stream on it was opened with success, and none of the refused calls
  // has added an entry.
  EXPECT_EQ(CheckedNames(path_), "d/\nf\n");
  // The handle outlives the closed package and must answer with an exception.
  EXPECT_EQ(FailureOf([&] { file->OpenStream(kWrite); }), "illegal state");
}

TEST_F(ZipPackageTest, EntriesThatMustWaitFollowAtTheCommit) {
  const auto package = Open(path_, kNew);
  package->SetMimeType("a/b");
  EXPECT_TRUE(package->IsModified());
  package->BeginWriting();
  const std::string noise = Noise(100'000);
  // This stream stays open until the commit, so what is written meanwhile cannot go straight
  // behind it in the archive. The directory and "d/second" have to wait, and the two halves of the
  // noise must still join without a gap.
  const auto first = package->GetFile("first", false)->OpenStream(kWrite);
  *first << noise.substr(0, 50'000);
  const auto directory = package->GetDirectory("d", false);
  directory->Create();
  package->GetDirectory("never created", false);
  Put(*package, "d/second", "a longer text that is replaced");
  // Finds the entry that is still waiting, by a name relative to the directory, and writing to it
  // replaces the longer text.
  const auto second = package->GetFile("second", *directory, true)->OpenStream(kWrite);
  *second << "two";
  *first << noise.substr(50'000);
  // Reading sees what the stream has written so far, although it has not been closed.
  EXPECT_EQ(Get(*package, "d/second"), "two");
  // A leading slash starts at the root, whatever directory is passed along.
  EXPECT_EQ(package->GetEntryType("/first", *directory), EntryType::File);
  package->Commit();  // Both streams are still open.

  EXPECT_TRUE(first->bad());
  EXPECT_EQ(CheckedNames(path_), "mimetype\nfirst\nd/\nd/second\n");
  EXPECT_EQ(Unzipped(path_, "first"), noise);
  EXPECT_EQ(Unzipped(path_, "d/second"), "two");
  // A local file header has 30 fixed bytes, then the name and then the data. Finding 8 bytes of
  // name and 3 of content side by side proves that there is no extra field and that the content is
  // not compressed.
  EXPECT_EQ(ReadFile(path_).substr(30, 11), "mimetypea/b");
  EXPECT_EQ(Open(path_, kRead)->GetMimeType(), "a/b");
}

#ifndef _WIN32  // Windows has no `zip`.
TEST_F(ZipPackageTest, ReadsAndCopiesWhatZipMakes) {
  const Contents contents = {{"d/", ""}, {"d/noise", Noise(20'000)}, {"empty", ""}, {"text", std::string(70'000, 't')}};
  const std::filesystem::path folder = scratch_.Path("in");
  std::filesystem::create_directories(folder / "d");
  for (const auto& [name, content] : contents) {
    if (!name.ends_with('/')) WriteFile(folder / name, content);
  }
  for (const char* option : {"-9", "-0", "-fz", "-fd"}) {  // The last two force Zip64 and data descriptors.
    SCOPED_TRACE(option);
    // Given an existing archive, zip would add to it and keep the entries made with the option
    // before.
    std::filesystem::remove(path_);
    ASSERT_EQ(RunCommand({"env", "-C", folder, "zip", "-qr", option, path_, "text", "d", "empty"}).status, 0);
    const auto package = Open(path_, kRead);
    EXPECT_EQ(ContentsOf(*package), contents);
    package->SaveAs(other_, kNew);
    EXPECT_FALSE(package->IsModified());
    // The copy keeps the order of the command line, not the sorted order of the map.
    EXPECT_EQ(CheckedNames(other_), "text\nd/\nd/noise\nempty\n");
    EXPECT_EQ(ContentsOf(*package), contents);
    // Method, sizes, time and CRC-32 of each entry, after the line that names the archive.
    const auto details = [](const std::string& path) {
      const std::string listing = RunCommand({"unzip", "-v", path}).output;
      return listing.substr(listing.find('\n'));
    };
    EXPECT_EQ(details(other_), details(path_));
  }
}
#endif

TEST_F(ZipPackageTest, RewritingInPlaceKeepsWhatDidNotChange) {
  MakeThreeFiles();
  const auto package = Open(path_, kUpdate);
  // Written before BeginWriting, so it is held back until the commit, and "b" keeps its place
  // between "c" and "a".
  Put(*package, "b", "early");
  package->BeginWriting();
  Put(*package, "new", "once");
  Put(*package, "new", "twice");
  package->Commit();
  EXPECT_EQ(CheckedNames(path_), "c\nb\na\nnew\n");

  package->BeginWriting();
  Put(*package, "b", "late");
  package->Commit();
  const auto removed = package->GetFile("a", true);
  // From here on the entry counts as gone for lookups, but the archive loses it only with the next
  // commit.
  removed->SetFlag();
  EXPECT_EQ(package->GetEntryType("a"), EntryType::None);
  package->BeginWriting();
  package->Commit();
  // "b" now stands behind "new", because its last content was written after BeginWriting instead
  // of before.
  EXPECT_EQ(CheckedNames(path_), "c\nnew\nb\n");
  EXPECT_EQ(FailureOf([&] { package->GetFile("a", true); }), "Entry not found");
  const Contents expected = {{"b", "late"}, {"c", "cc"}, {"new", "twice"}};
  EXPECT_EQ(ContentsOf(*package), expected);
  EXPECT_EQ(ContentsOf(*Open(path_, kRead)), expected);

  // Neither an empty commit nor one that follows EndWriting may change a byte. EndWriting drops
  // the requested "abandoned", which the Commit behind it would otherwise have to write.
  const std::string before = ReadFile(path_);
  package->BeginWriting();
  package->Commit();
  package->BeginWriting();
  package->GetFile("abandoned", false);
  package->EndWriting();
  package->Commit();
  EXPECT_EQ(ReadFile(path_), before);
}

TEST_F(ZipPackageTest, SaveAsMovesThePackageAndLeavesItsOldFile) {
  MakeThreeFiles();
  const std::string before = ReadFile(path_);
  const auto package = Open(path_, kRead);
  package->GetFile("c", true)->SetFlag();
  Put(*package, "new", "n");
  Put(*package, "b", "changed");
  EXPECT_EQ(FailureOf([&] { package->SaveAs(path_, kNew); }), "illegal state");
#ifndef _WIN32  // Windows has no full device.
  // The failed attempt must leave the package with its old file and its waiting changes, since the
  // next SaveAs writes them in full.
  EXPECT_EQ(FailureOf([&] { package->SaveAs("/dev/full", kNew); }), "No space left on device");
#endif
  package->SaveAs(other_, kNew);
  EXPECT_EQ(package->GetPath(), other_);
  EXPECT_EQ(package->GetOpenMode(true), kNew);
  EXPECT_EQ(ReadFile(path_), before);
  EXPECT_EQ(CheckedNames(other_), "b\na\nnew\n");
  EXPECT_EQ(ContentsOf(*Open(other_, kRead)), (Contents{{"a", "aa"}, {"b", "changed"}, {"new", "n"}}));
}

TEST_F(ZipPackageTest, ReadStreamsSeekWithinTheirEntry) {
  const std::string noise = Noise(10'000);
  for (const uint16_t method : {kStored, kDeflated}) {
    MemoryFileSystem memory;
    const auto package = Open("p", kNew, &memory);
    package->SetDefaultCompressionMethod(method);
    package->BeginWriting();
    for (const char* name : {"before", "a", "behind"}) Put(*package, name, noise);
    package->Commit();

    const auto file = package->GetFile("a", true);
    const auto stream = file->OpenStream(kRead);
    // Reads 4097 bytes and steps back 4, across position 4096, to 4093. The get below moves on to
    // 4094, and seeking 100 further gives 4194.
    stream->ignore(4096).get();
    for (int i = 0; i < 4; ++i) stream->unget();
    EXPECT_EQ(stream->tellg(), 4093);
    EXPECT_EQ(stream->get(), static_cast<uint8_t>(noise[4093]));
    EXPECT_EQ(memory.temporary_files_made, 0);
    EXPECT_EQ(Rest(stream->seekg(100, std::ios::cur)), noise.substr(4194));
    EXPECT_EQ(Rest(stream->seekg(-3, std::ios::end)), noise.substr(9997));
    EXPECT_EQ(Rest(stream->seekg(0)), noise);
    EXPECT_EQ(Rest(file->OpenStream(kRead)->seekg(10'000)), "");
    // Only a real seek in deflated data makes a temporary file; stepping back above made none. It
    // is made once and serves the second stream on the entry too, so the count stays at 1.
    EXPECT_EQ(memory.temporary_files_made, method == kDeflated ? 1 : 0);

    // Position 10'000, the very end, was allowed above; one more is not. INT64_MAX from the end
    // would overflow if it were simply added to the size.
    const std::pair<std::streamoff, std::ios::seekdir> outside[] = {
        {-1, std::ios::beg}, {1, std::ios::end}, {INT64_MAX, std::ios::end}, {0, static_cast<std::ios::seekdir>(3)}};
    for (const auto& seek : outside) {
      EXPECT_EQ(FailureOf([&] { file->OpenStream(kRead)->seekg(seek.first, seek.second); }), "illegal seek parameter");
    }

    package->BeginWriting();
    // Rewriting the entry must also do away with the temporary copy made for seeking, or the old
    // noise would be read.
    Put(*package, "a", "newer than the inflated copy");
    package->Commit();
    EXPECT_EQ(Get(*package, "a"), "newer than the inflated copy");
  }
}

TEST_F(ZipPackageTest, OnlyStoredWriteStreamsSeek) {
  const auto package = Begin();
  const auto deflating = package->GetFile("deflated", false)->OpenStream(kWrite);
  deflating->put('a') << "bc";
  // Three characters are written, so this seek goes to where the stream already is, which is the
  // one case that deflating allows.
  EXPECT_EQ(deflating->seekp(3).tellp(), 3);
  EXPECT_EQ(FailureOf([&] { deflating->seekp(0); }), "unsupported operation: can't seek when writing compressed file");
  deflating->Close();
  deflating->Close();

  package->SetDefaultCompressionMethod(kStored);
  const auto storing = package->GetFile("stored", false)->OpenStream(kWrite);
  *storing << "abcdef";
  // Position 5 of 6: "FG" overwrites the "f" and makes the content 7 long. "B" then replaces the
  // "b", giving "aBcdeFG", and 8 lies one beyond the end.
  storing->seekp(-1, std::ios::end) << "FG";
  storing->seekp(1) << "B";
  EXPECT_EQ(FailureOf([&] { storing->seekp(8); }), "illegal seek parameter");
  package->Commit();
  EXPECT_EQ(CheckedNames(path_), "deflated\nstored\n");
  EXPECT_EQ(Unzipped(path_, "*"), "abcaBcdeFG");
}

TEST_F(ZipPackageTest, StreamsIgnoreTheGlobalLocale) {
  struct DecimalComma : std::numpunct<char> {
    // With a count of 1 the locale does not delete the facet, which lives on the stack. The old
    // global locale must be back before the facet goes.
    DecimalComma() : std::numpunct<char>(/*refs=*/1) {}
    char do_decimal_point() const override { return ','; }
  } comma;
  const auto file = Open(path_, kNew)->GetFile("a", false);
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), &comma));
  *file->OpenStream(kWrite) << 1.5;
  std::locale::global(before);
  EXPECT_EQ(Rest(*file->OpenStream(kRead)), "1.5");
}

TEST(ZipFailures, NoFailedFileCallGoesUnreported) {
  const std::string noise = Noise(40'000);
  // Takes in both ways of writing, waiting and direct, as well as reading with a seek, copying and
  // closing. It must make the same calls on each run, because a failure is placed by its number.
  const auto write_and_copy = [&](MemoryFileSystem& memory) {
    const auto package = Open("p", kNew, &memory);
    Put(*package, "waiting", "w");
    package->BeginWriting();
    std::istringstream source(noise);
    const auto stream = package->GetFile("direct", false)->OpenStream(kWrite);
    *stream << source.rdbuf();
    stream->Close();
    package->Commit();
    package->GetFile("direct", true)->OpenStream(kRead)->seekg(5).get();
    package->SaveAs("copy", kNew);
    package->Close();
  };
  MemoryFileSystem sound;
  int all_calls = 0;
  sound.before_call = [&] { ++all_calls; };
  write_and_copy(sound);
  // Reading the copy back would otherwise go on counting. The check itself makes sure that the
  // sound run did its work, without which the loop below would prove little.
  sound.before_call = [] {};
  ASSERT_EQ(ContentsOf(*Open("copy", kRead, &sound)), (Contents{{"direct", noise}, {"waiting", "w"}}));

  for (int failing = 0; failing < all_calls; ++failing) {
    const auto run_throwing = [&](auto failure) {
      MemoryFileSystem memory;
      // The counter belongs to this run, and number 0 is the first call. One call fails and later
      // ones succeed, so a failure that is swallowed lets the run finish and FailureOf then
      // answers "no failure".
      memory.before_call = [&, calls = 0]() mutable {
        if (calls++ == failing) throw failure;
      };
      write_and_copy(memory);
    };
    EXPECT_EQ(FailureOf([&] { run_throwing(PackageIOException("injected")); }), "injected") << failing;
    // An exception that is not the module's own must come through with its type unchanged.
    EXPECT_THROW(run_throwing(std::bad_alloc()), std::bad_alloc) << failing;
  }
}

}  // namespace
}  // namespace vantle::pkg::zip
