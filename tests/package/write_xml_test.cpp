/*
 * Writes XML documents and binary entries through a WriteXMLFactory, then reads the zip back and
 * compares names, bytes and error messages. A stream's content becomes an entry on Store, and the
 * target path takes the new package on Finish. The tests work in a scratch directory, except the
 * failure test, which gives the shared zip factory a file system in memory.
 */
#include "package/write_xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "package/zip/names.h"
#include "tests/package/memory_file_system.h"
#include "tests/package/zip_helpers.h"

namespace vantle {
namespace {

using namespace test;
using namespace std::string_literals;

class WriteXMLTest : public testing::Test {
 protected:
  // The factory is a singleton, while the file system given to it is a local of one test, so the
  // pointer must not survive that test.
  void TearDown() override { pkg::zip::ZipPackageFactory::Instance().SetFileSystem(nullptr); }

  // Must stay above path_, whose initializer uses it.
  ScratchDirectory scratch_;
  std::string path_ = scratch_.Path("p.zip");
  std::vector<uint8_t> bytes_ = {1, 0, 255};
};

TEST_F(WriteXMLTest, IndentsAndEscapes) {
  WriteXMLFactory factory("main.xml", path_);
  const auto xml = factory.CreateXMLStream(factory.GetDocumentName());
  const std::string long_name(5000, 'n');
  xml->StartDocument();
  xml->ProcessingInstruction("target", "a<b");
  xml->StartElement("a", std::vector<XMLAttribute>{{"z", "\"'&<>"}, {"y", "\xC3\xA4"}});
  xml->StartElementList("b", std::vector<std::string>{"k", "<", long_name, ""});
  xml->StartElement("t");
  xml->Characters("x<y");
  xml->EndElement("t");
  xml->Comment("a&b");
  xml->EndElement("b");
  xml->StartElement(long_name);
  xml->EndElement(long_name);
  xml->EndElement("a");
  xml->EndDocument();
  // Both failing calls come before Store, so the comparison below also shows that they add nothing
  // to the document. The second fails because its list of alternating names and values has an odd
  // length.
  EXPECT_THROW(xml->EndElement("a"), std::logic_error);
  EXPECT_THROW(xml->StartElementList("a", std::vector<std::string>{"k"}), std::invalid_argument);
  xml->Store();
  factory.Finish();

  std::string expected = R"(<?target a<b?>
<a z="&quot;&apos;&amp;&lt;&gt;" y="ä">
    <b k="&lt;" @="">
        <t>x&lt;y</t>
        <!-- a&b -->
    </b>
    <@></@>
</a>
)";
  // Fills in three placeholders; the loop ends because long_name holds no '@' itself.
  for (size_t at = 0; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, long_name);
  EXPECT_EQ(Unzipped(path_, "main.xml"), expected);
}

TEST_F(WriteXMLTest, OnlyAFinishedPackageTakesThePath) {
  WriteFile(path_, "former");
  {
    WriteXMLFactory factory("main.xml", path_);
    const auto main = factory.CreateXMLStream(factory.GetDocumentName());
    factory.CreateXMLStream("unstored.xml")->StartElement("a");
    main->GetFactory().WriteBinaryEntry("library/b.png", bytes_);
    main->Store();
    EXPECT_EQ(ReadFile(path_), "former");
  }
  EXPECT_EQ(ReadFile(path_), "former");
  EXPECT_THAT(scratch_.Names(), testing::ElementsAre("p.zip"));

  WriteXMLFactory factory("main.xml", path_);
  factory.WriteBinaryEntry("library/b.png", bytes_);
  EXPECT_EQ(FailureOf([&] { factory.Finish(); }), "The main document was not stored");
  EXPECT_EQ(ReadFile(path_), "former");
  // The factory is still alive here, so the failed Finish itself has left no other file behind.
  EXPECT_THAT(scratch_.Names(), testing::ElementsAre("p.zip"));
}

TEST_F(WriteXMLTest, EntriesKeepTheOrderInWhichTheyWereStored) {
  WriteXMLFactory factory("main.xml", path_);
  const auto main = factory.CreateXMLStream(factory.GetDocumentName());
  main->GetFactory().WriteBinaryEntry("library/b.png", bytes_);
  main->Store();
  factory.Finish();
  EXPECT_EQ(CheckedNames(path_), "library/b.png\nmain.xml\n");
  EXPECT_EQ(Unzipped(path_, "library/b.png"), std::string("\1\0\xFF", 3));
}

TEST_F(WriteXMLTest, NoTwoEntriesClash) {
  WriteXMLFactory factory("/a/./b", path_);
  factory.WriteBinaryEntry("a/b/c", bytes_);
  // The same name, the same after normalizing, one below the entry and one above it. The siblings
  // written afterwards share only leading letters with it.
  for (const char* name : {"a/b/c", "a//b/c", "a/b/c/d", "a"}) {
    EXPECT_EQ(FailureOf([&] { factory.WriteBinaryEntry(name, bytes_); }),
              "Entry name \"" + pkg::NormalizeEntryName(name) + "\" clashes with another entry");
  }
  factory.WriteBinaryEntry("a/bc", bytes_);
  factory.WriteBinaryEntry("a/b.c", bytes_);
  // Normalized, this is the document name, so the call writes the main document, which cannot
  // stand beside "a/b/c" below it.
  EXPECT_EQ(FailureOf([&] { factory.WriteBinaryEntry("a/b", bytes_); }),
            "Document name \"/a/./b\" clashes with a library entry");
}

TEST_F(WriteXMLTest, EveryFailureLeavesThePathAsItWas) {
  MemoryFileSystem memory;
  pkg::zip::ZipPackageFactory::Instance().SetFileSystem(&memory);
  memory.files["p"].Write(0, "former");
  // Run number n makes file system call n throw, counting from 0, and lets later calls pass, so
  // cleaning up can work. If a full run takes N calls, run N throws nothing, ends with calls ==
  // failing and leaves the loop.
  for (int failing = 0;; ++failing) {
    int calls = 0;
    const std::string failure = FailureOf([&] {
      memory.before_call = [&] {
        if (calls++ == failing) throw pkg::PackageIOException("injected");
      };
      WriteXMLFactory factory("a", "p");
      factory.WriteBinaryEntry("first", {});
      factory.WriteBinaryEntry("a", bytes_);
      factory.Finish();
    });
    // The hook refers to locals of this round, and the checks below must not trip it.
    memory.before_call = [] {};
    if (calls <= failing) break;
    ASSERT_EQ(failure, "injected") << failing;
    ASSERT_EQ(memory.files.size(), 1) << failing;
    EXPECT_EQ(memory.files.at("p").Read(), "former") << failing;
  }
  EXPECT_EQ(ContentsOf(*Open("p", pkg::kRead)), (Contents{{"first", ""}, {"a", "\1\0\xFF"s}}));
  EXPECT_EQ(memory.files.size(), 1);
}

}  // namespace
}  // namespace vantle
