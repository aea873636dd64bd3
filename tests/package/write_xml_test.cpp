#include "package/write_xml.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/package/memory_file_system.h"
#include "tests/package/zip_helpers.h"

namespace vantle {
namespace {

using namespace test;

class WriteXMLTest : public testing::Test {
 protected:
  void TearDown() override { pkg::zip::ZipPackageFactory::Instance().SetFileSystem(nullptr); }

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
  for (size_t at = 0; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, long_name);
  EXPECT_EQ(Unzipped(path_, "main.xml"), expected);
}

TEST_F(WriteXMLTest, KeepsWhatWasStoredInThatOrderEvenWithoutFinish) {
  {
    WriteXMLFactory factory("../../main.xml", path_);
    const auto main = factory.CreateXMLStream(factory.GetDocumentName());
    factory.CreateXMLStream("unstored.xml")->StartElement("a");
    main->GetFactory().WriteBinaryEntry("library/b.png", bytes_);
    main->Store();
  }
  EXPECT_EQ(CheckedNames(path_), "library/b.png\nmain.xml\n");
  EXPECT_EQ(Unzipped(path_, "*"), std::string("\1\0\xFF", 3));
}

TEST_F(WriteXMLTest, AnUnusablePathAndAFullDiskAreReported) {
  EXPECT_EQ(FailureOf([&] { WriteXMLFactory("a", scratch_.Path("none/p.zip")); }), "No such file or directory");
  EXPECT_EQ(FailureOf([&] {
              WriteXMLFactory factory("a", "/dev/full");
              factory.WriteBinaryEntry("a", bytes_);
              factory.Finish();
            }),
            "No space left on device");
}

TEST_F(WriteXMLTest, EveryFailureIsReportedAndLeavesNoBrokenEntry) {
  MemoryFileSystem memory;
  pkg::zip::ZipPackageFactory::Instance().SetFileSystem(&memory);
  for (int failing = 0;; ++failing) {
    int calls = 0;
    Contents stored = {{"first", ""}};
    const std::string failure = FailureOf([&] {
      memory.before_call = [] {};
      WriteXMLFactory factory("a", "p");
      factory.WriteBinaryEntry("first", {});
      memory.before_call = [&] {
        if (calls++ == failing) throw pkg::PackageIOException("injected");
      };
      factory.WriteBinaryEntry("second", bytes_);
      stored.clear();  // From here on a failure may cost the directory.
      factory.Finish();
    });
    if (calls <= failing) break;
    ASSERT_EQ(failure, "injected") << failing;
    if (!stored.empty()) {
      EXPECT_EQ(ContentsOf(*Open("p", pkg::kRead)), stored) << failing;
    }
  }
}

}  // namespace
}  // namespace vantle
