#pragma once

#ifndef _WIN32
#include <string>
#include <vector>

namespace test {

namespace swf {
struct Movie;
}

/// Unzips a package into a folder and checks it as a reader would, with independent tools: xmllint parses every
/// document; every name that a document places, every bitmap that a fill names and every entry that the main document
/// lists is an entry of the package, and every symbol document is listed. With the movie that the same animation
/// exported, read by the test's own reader, also checks that each shape, text and sprite that its main timeline shows,
/// itself or through sprites at any depth, is a symbol reached from the main document through the placements; clipping
/// layers show nothing. Answers the names of the entries, in the order of the archive.
std::vector<std::string> ExpectWholePackage(const std::string& path, const std::string& folder,
                                            const swf::Movie* movie);

/// The same, in a folder of its own.
void ExpectWholePackage(const std::string& path, const swf::Movie* movie);

}  // namespace test
#endif
