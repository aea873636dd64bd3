#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "package/zip/exception.h"
#include "package/zip/factory.h"
#include "package/zip/stream.h"
#include "tests/support/scratch.h"

namespace test {

inline constexpr vantle::pkg::OpenMode kUpdate = vantle::pkg::kRead | vantle::pkg::kWrite;
inline constexpr vantle::pkg::OpenMode kNew = kUpdate | vantle::pkg::kCreate;

/// Entry names with their contents.
using Contents = std::map<std::string, std::string>;

inline std::shared_ptr<vantle::pkg::zip::ZipPackage> Open(const std::string& path, vantle::pkg::OpenMode mode,
                                                          vantle::pkg::IPkgFileSystem* file_system = nullptr) {
  return vantle::pkg::zip::ZipPackageFactory::Instance().OpenPackage(path, mode, file_system);
}

inline void Put(vantle::pkg::zip::ZipPackage& package, std::string_view name, std::string_view content) {
  const auto stream = package.GetFile(name, false)->OpenStream(vantle::pkg::kWrite);
  *stream << content;
  stream->Close();
}

inline std::string Rest(std::istream& stream) { return {std::istreambuf_iterator<char>(stream), {}}; }

inline std::string Get(vantle::pkg::zip::ZipPackage& package, std::string_view name) {
  return Rest(*package.GetFile(name, true)->OpenStream(vantle::pkg::kRead));
}

inline Contents ContentsOf(vantle::pkg::zip::ZipPackage& package) {
  Contents contents;
  auto entries = package.GetEntryIterator();
  while (const auto entry = entries.Next()) {
    const bool is_file = entry->GetType() == vantle::pkg::zip::EntryType::File;
    contents[entry->GetName()] = is_file ? Get(package, entry->GetName()) : "";
  }
  return contents;
}

/// Bytes that deflate cannot shrink.
inline std::string Noise(size_t size) {
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(size));
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

/// The message of the `PackageException` that the action throws.
template <typename Action>
std::string FailureOf(Action action) {
  try {
    action();
  } catch (const vantle::pkg::PackageException& failure) {
    return failure.what();
  }
  return "no failure";
}

#ifndef _WIN32
/// Has `unzip` test the archive, and returns its list of names, one a line.
inline std::string CheckedNames(const std::string& path) {
  const CommandResult check = RunCommand({"unzip", "-tq", path});
  EXPECT_EQ(check.status, 0) << check.output;
  return RunCommand({"unzip", "-Z1", path}).output;
}

inline std::string Unzipped(const std::string& path, const std::string& name) {
  return RunCommand({"unzip", "-p", path, name}).output;
}
#else
/// Windows has no `unzip`. There the names are read from the central directory by the few lines below, apart from the
/// module's reader, and a file's content by that reader.
inline std::string CheckedNames(const std::string& path) {
  const std::string zip = ReadFile(path);
  const auto number = [&](size_t at, int size) {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(zip.at(at + i));
    return value;
  };
  const size_t end = zip.rfind("PK\5\6");
  EXPECT_NE(end, std::string::npos) << path;
  uint64_t count = number(end + 10, 2);
  uint64_t at = number(end + 16, 4);
  if (const size_t locator = end - 20; end >= 20 && zip.compare(locator, 4, "PK\6\7") == 0) {
    const size_t end64 = number(locator + 8, 8);
    count = number(end64 + 32, 8);
    at = number(end64 + 48, 8);
  }
  std::string names;
  for (; count > 0; --count) {
    EXPECT_EQ(zip.compare(at, 4, "PK\1\2"), 0) << path;
    const uint64_t name_size = number(at + 28, 2);
    names += zip.substr(at + 46, name_size) + '\n';
    at += 46 + name_size + number(at + 30, 2) + number(at + 32, 2);
  }
  return names;
}

/// With "*", all files one after the other, in the order of the central directory.
inline std::string Unzipped(const std::string& path, const std::string& name) {
  const auto package = Open(path, vantle::pkg::kRead);
  if (name != "*") return Get(*package, name);
  std::string all;
  std::istringstream names(CheckedNames(path));
  for (std::string next; std::getline(names, next);) {
    if (!next.ends_with('/')) all += Get(*package, next);
  }
  return all;
}
#endif

}  // namespace test
