#include "package/zip/names.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "package/zip/exception.h"

namespace vantle::pkg {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

/// The segments that count, each with the "/" that followed it.
std::vector<std::string_view> KeptSegments(std::string_view path) {
  std::vector<std::string_view> kept;
  while (!path.empty()) {
    const size_t end = std::min(path.find_first_of("/#"), path.size());
    const std::string_view segment = path.substr(0, end);
    const bool is_name = !segment.empty() && segment != "." && segment != "..";
    if (segment == ".." && !kept.empty()) kept.pop_back();
    if (end < path.size() && path[end] == '#') {
      kept.push_back(is_name ? path : path.substr(end));
      break;
    }
    const std::string_view with_slash = path.substr(0, end + 1);
    if (is_name) kept.push_back(with_slash);
    path.remove_prefix(with_slash.size());
  }
  return kept;
}

/// Whether a segment begins with what a reader on Windows takes for a drive: one ASCII letter and a colon, with or
/// without a separator after them. A colon further on names a stream of a file there, which stays in the package.
bool IsDrive(std::string_view segment) {
  if (segment.size() < 2 || segment[1] != ':') return false;
  const char letter = segment[0];  // Not isalpha, whose letters depend on the locale.
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

/// Whether an extractor that takes both slashes for separators, and a "#" for a letter, would leave the package: by
/// climbing above its root, or on Windows by starting at a root or at a drive. A normalised name begins with a slash
/// only when it is the root's, so a backslash in front means the root of a drive or, doubled, a server's share.
bool LeadsOut(std::string_view name) {
  if (name.starts_with('\\')) return true;
  int64_t depth = 0;
  for (size_t start = 0; start <= name.size();) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment == "..") {
      if (--depth < 0) return true;
    } else if (!segment.empty() && segment != ".") {
      // At the top after a ".." too, which normalising leaves beside a backslash: "a\..\C:x" comes to "C:x".
      if (depth == 0 && IsDrive(segment)) return true;
      ++depth;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string NormalizePath(std::string_view path, bool keep_leading_slash) {
  if (path.empty()) throw PackageException("empty path");
  const std::vector<std::string_view> segments = KeptSegments(path);
  std::string result;
  if (segments.empty() || (keep_leading_slash && path.starts_with('/'))) result += kRootName;
  for (const std::string_view segment : segments) result += segment;
  return result;
}

std::string NormalizeEntryName(std::string_view name) {
  std::string normalized = NormalizePath(name, /*keep_leading_slash=*/false);
  if (LeadsOut(normalized)) throw PackageException("Entry name leads out of the package");
  return normalized;
}

bool IsUtf8BeyondAscii(std::string_view name) {
  bool beyond_ascii = false;
  for (size_t i = 0; i < name.size();) {
    const auto lead = static_cast<uint8_t>(name[i++]);
    if (lead < 0x80) continue;
    beyond_ascii = true;
    // Lead bytes of two, three and four bytes; overlong forms and surrogates are not UTF-8.
    const int continuations = lead >= 0xC2 && lead <= 0xDF   ? 1
                              : lead >= 0xE0 && lead <= 0xEF ? 2
                              : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                             : -1;
    if (continuations < 0 || name.size() - i < static_cast<size_t>(continuations)) return false;
    const auto second = static_cast<uint8_t>(name[i]);
    const uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return false;
    for (int k = 1; k < continuations; ++k) {
      if ((static_cast<uint8_t>(name[i + k]) & 0xC0) != 0x80) return false;
    }
    i += continuations;
  }
  return beyond_ascii;
}

std::string JoinNames(std::string_view base, std::string_view name) {
  if (name.starts_with('/')) return std::string(name);
  std::string joined(base);
  if (!joined.empty() && !joined.ends_with('/')) joined += '/';
  joined += name;
  return joined;
}

std::string ResolveReference(std::string_view entry_name, std::string_view reference) {
  const bool has_scheme = reference.find(':') < reference.find('/');
  if (has_scheme || reference.starts_with("//")) return std::string(reference);
  std::string path;
  if (!reference.starts_with('/')) {
    const size_t last_slash = entry_name.rfind('/');
    const std::string_view folder = last_slash == kNowhere ? "" : entry_name.substr(0, last_slash + 1);
    path.append(kRootName).append(reference.starts_with('#') ? entry_name : folder);
  }
  return NormalizePath(path.append(reference), /*keep_leading_slash=*/true);
}

}  // namespace vantle::pkg
