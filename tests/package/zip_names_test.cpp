/*
 * Holds two functions to tables of names: NormalizeEntryName, which returns an entry name in its
 * plain form or throws, and ResolveReference, which turns a reference into a path from the
 * package's root or returns it as given. No package is opened, and test::FailureOf turns a refusal
 * into text to compare.
 */
#include <gtest/gtest.h>

#include "package/zip/names.h"
#include "tests/package/zip_helpers.h"

namespace vantle::pkg {
namespace {

struct Case {
  const char* given;
  const char* expected;
};

TEST(ZipNames, EntryNamesAreNormalised) {
  const Case cases[] = {
      {"a/./b//c.xml", "a/b/c.xml"},
      {"/a/b/c.xml", "a/b/c.xml"},
      {"a/../b.xml", "b.xml"},
      {"../../x", "x"},
      {"a/b/..", "a/"},
      {"a/.", "a/"},
      {"/", "/"},
      {"a/..", "/"},
      {"...", "..."},
      {"a/b#c//./d", "a/b#c//./d"},
      {"a/.#f", "a/#f"},
      {"a/b/..#f", "a/#f"},
      {"a#b/../c.xml", "a#b/../c.xml"},
      {"Main\\..\\Main.xml", "Main\\..\\Main.xml"},
      {"#/..", "#/.."},
      {"x/C:y.xml", "x/C:y.xml"},
      {"a/\\b.xml", "a/\\b.xml"},
      {"ab:c.xml", "ab:c.xml"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(NormalizeEntryName(given), expected) << given;
  EXPECT_EQ(test::FailureOf([] { NormalizeEntryName(""); }), "empty path");
}

TEST(ZipNames, NoEntryNameLeadsOutOfThePackage) {
  // The "#" keeps normalising from resolving the dots behind it, yet such names are still refused.
  // Backslashes count as separators for this check, so "..\x" fails although "Main\..\Main.xml"
  // above is accepted and stays as it is.
  for (const char* name : {"a#/../../x", "#/../../x.xml", "..\\x", "a\\..\\..\\x", "a/b#\\..\\..\\..\\x",
                           // To a root, a server's share or a drive, some through what normalising takes away.
                           "\\x.xml", "\\\\server\\share\\x.xml", "/\\x.xml", "a/../\\x.xml", "C:\\x.xml", "C:x.xml",
                           "c:/x.xml", "/z:x.xml", "a/../C:x", "a\\..\\C:x", "a#/../C:x"}) {
    EXPECT_EQ(test::FailureOf([&] { NormalizeEntryName(name); }), "Entry name leads out of the package") << name;
  }
}

TEST(ZipNames, ReferencesResolveAgainstTheirEntry) {
  // The entry's last part is dropped before joining: "../x#f" against a/b/c.xml starts from a/b
  // and gives /a/x#f. A colon behind a slash marks no scheme, so "x/y:z" is joined like a path.
  const Case cases[] = {
      {"http://h/../x", "http://h/../x"},
      {"urn:x", "urn:x"},
      {"//h/./x", "//h/./x"},
      {"/x/../y", "/y"},
      {"x/y:z", "/a/b/x/y:z"},
      {"../x#f", "/a/x#f"},
      {"#f", "/a/b/c.xml#f"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(ResolveReference("a/b/c.xml", given), expected) << given;
  EXPECT_EQ(ResolveReference("c.xml", "x"), "/x");
}

}  // namespace
}  // namespace vantle::pkg
