#include "tests/support/package_check.h"

#ifndef _WIN32
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "tests/support/scratch.h"
#include "tests/support/swf_reader.h"

namespace test {
namespace {

/// The attributes of a document that name entries, in document order, as xmllint reads them: the root's name, the
/// library items that it places, the bitmaps that its fills name, and the entries that it lists.
std::vector<std::pair<std::string, std::string>> NamingAttributes(const std::string& file) {
  const char* const kQuery =
      "/*[local-name()='DOMSymbolItem']/@name | //*[local-name()='DOMSymbolInstance']/@libraryItemName | "
      "//*[local-name()='BitmapFill']/@bitmapPath | //*[local-name()='Include' or local-name()='DOMBitmapItem']/@href";
  const CommandResult read = RunCommand({"xmllint", "--nowarning", "--xpath", kQuery, file});
  // 10: the document is well-formed, and names nothing.
  EXPECT_TRUE(read.status == 0 || read.status == 10) << file << ": " << read.output;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::istringstream lines(read.output);
  for (std::string line; read.status == 0 && std::getline(lines, line);) {
    const size_t equals = line.find("=\"");
    EXPECT_TRUE(line.starts_with(' ') && equals != std::string::npos && line.ends_with('"')) << line;
    if (equals == std::string::npos || line.size() < equals + 3) continue;
    attributes.emplace_back(line.substr(1, equals - 1), line.substr(equals + 2, line.size() - equals - 3));
  }
  return attributes;
}

std::string SymbolEntry(const std::string& name) { return "library/" + name + ".xml"; }

/// The symbol documents of what the movie shows: each shape, text and sprite that its main timeline places, or a sprite
/// that it shows places, except as a clipping layer.
std::set<std::string> ShownSymbols(const swf::Movie& movie) {
  std::set<std::string> shown;
  std::vector<const swf::Timeline*> unvisited = {&movie};
  while (!unvisited.empty()) {
    const swf::Timeline& timeline = *unvisited.back();
    unvisited.pop_back();
    for (const swf::Placement& placement : timeline.placements) {
      if (!placement.id || placement.clip_depth) continue;
      const int id = *placement.id;
      const bool is_sprite = movie.sprites.contains(id);
      if (!is_sprite && !movie.shapes.contains(id) && !movie.texts.contains(id)) continue;
      if (shown.insert(SymbolEntry("Symbol " + std::to_string(id))).second && is_sprite) {
        unvisited.push_back(&movie.sprites.at(id));
      }
    }
  }
  return shown;
}

}  // namespace

std::vector<std::string> ExpectWholePackage(const std::string& path, const std::string& folder,
                                            const swf::Movie* movie) {
  const CommandResult unzipped = RunCommand({"unzip", "-qo", path, "-d", folder});
  EXPECT_EQ(unzipped.status, 0) << unzipped.output;
  std::vector<std::string> entries;
  std::istringstream listing(RunCommand({"unzip", "-Z1", path}).output);
  for (std::string name; std::getline(listing, name);) entries.push_back(name);
  if (entries.empty()) {
    ADD_FAILURE() << path << " holds nothing";
    return entries;
  }

  // The main document comes last, after the library.
  const std::regex library_entry(R"(library/(Symbol [1-9]\d*\.xml|Bitmap [1-9]\d*\.(png|jpg)))");
  std::set<std::string> symbols;
  std::set<std::string> bitmaps;
  for (auto entry = entries.begin(); entry + 1 != entries.end(); ++entry) {
    EXPECT_TRUE(std::regex_match(*entry, library_entry)) << *entry;
    EXPECT_TRUE((entry->ends_with(".xml") ? symbols : bitmaps).insert(*entry).second) << "twice: " << *entry;
  }

  // What each document places, and the bitmaps that the main document lists.
  const std::string& main = entries.back();
  std::map<std::string, std::vector<std::string>> placed = {{main, {}}};
  for (const std::string& document : symbols) placed[document];
  std::set<std::string> included;
  std::set<std::string> listed_bitmaps;
  std::vector<std::pair<std::string, std::string>> filled;  // Document, bitmap.
  for (auto& [document, names] : placed) {
    for (const auto& [attribute, value] : NamingAttributes(folder + "/" + document)) {
      if (attribute == "libraryItemName") {
        names.push_back(SymbolEntry(value));
        EXPECT_TRUE(symbols.contains(names.back())) << document << " places " << value;
      } else if (attribute == "bitmapPath") {
        filled.emplace_back(document, "library/" + value);
      } else if (attribute == "name") {
        EXPECT_EQ(SymbolEntry(value), document);
      } else if (document != main) {
        ADD_FAILURE() << document << " lists " << value;
      } else {
        std::set<std::string>& listed = value.ends_with(".xml") ? included : listed_bitmaps;
        EXPECT_TRUE(listed.insert(value).second) << "listed twice: " << value;
      }
    }
  }
  EXPECT_EQ(included, symbols);
  EXPECT_EQ(listed_bitmaps, bitmaps);
  for (const auto& [document, bitmap] : filled) {
    EXPECT_TRUE(bitmaps.contains(bitmap + ".png") || bitmaps.contains(bitmap + ".jpg")) << document << ": " << bitmap;
  }

  // What the movie shows is reached, through clips at any depth. A library also holds what nothing shows.
  if (!movie) return entries;
  std::set<std::string> reached;
  std::vector<std::string> unvisited = {main};
  while (!unvisited.empty()) {
    const std::string document = unvisited.back();
    unvisited.pop_back();
    for (const std::string& name : placed[document]) {
      if (reached.insert(name).second) unvisited.push_back(name);
    }
  }
  for (const std::string& symbol : ShownSymbols(*movie)) {
    EXPECT_TRUE(reached.contains(symbol)) << symbol << " is not reached from the main document of " << path;
  }
  return entries;
}

void ExpectWholePackage(const std::string& path, const swf::Movie* movie) {
  const ScratchDirectory folder;
  ExpectWholePackage(path, folder.Path("package"), movie);
}

}  // namespace test
#endif
