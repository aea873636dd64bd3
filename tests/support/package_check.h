#pragma once

#ifndef _WIN32
#include <string>
#include <vector>

namespace test {

/// Unzips a package into a folder and checks it as a reader would, with independent tools: xmllint parses every
/// document; every name that a document places, every bitmap that a fill names and every entry that the main document
/// lists is an entry of the package; every symbol document is listed, and reached from the main document through the
/// placements. Answers the names of the entries, in the order of the archive.
std::vector<std::string> ExpectWholePackage(const std::string& path, const std::string& folder);

/// The same, in a folder of its own.
void ExpectWholePackage(const std::string& path);

}  // namespace test
#endif
