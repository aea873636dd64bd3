// Opens arbitrary bytes as a package, walks, reads and seeks its entries, and copies it. Only a PackageException may
// come out, and a copy that could be written must read as the original did.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "package/zip/exception.h"
#include "package/zip/factory.h"
#include "package/zip/stream.h"
#include "tests/package/memory_file_system.h"

namespace {

namespace pkg = vantle::pkg;

/// Deflate expands a thousandfold, which would make runs slow without reaching new code.
constexpr size_t kMaxBytesPerEntry = size_t{1} << 16;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string ReadSome(std::istream& stream, size_t count) {
  std::string bytes(count, '\0');
  stream.read(bytes.data(), std::ssize(bytes));
  bytes.resize(stream.gcount());
  return bytes;
}

/// The start of the entry's content, or nothing when it is damaged.
std::optional<std::string> ReadAndSeek(pkg::zip::ZipPkgFile& file) {
  try {
    const auto stream = file.OpenStream(pkg::kRead);
    std::string content = ReadSome(*stream, kMaxBytesPerEntry);
    Require(content.size() == std::min(file.GetSize(), kMaxBytesPerEntry));
    if (content.size() < kMaxBytesPerEntry) {
      stream->clear();
      stream->seekg(-std::ssize(content) / 2, std::ios::end);
      Require(ReadSome(*stream, content.size()) == content.substr(content.size() - content.size() / 2));
    }
    return content;
  } catch (const pkg::PackageException&) {
    return std::nullopt;
  }
}

std::map<std::string, std::string> ReadSoundFiles(pkg::zip::ZipPackage& package) {
  std::map<std::string, std::string> files;
  for (auto entries = package.GetEntryIterator();;) {
    try {
      const auto entry = entries.Next();
      if (!entry) return files;
      Require(package.GetEntryType(entry->GetName()) == entry->GetType());
      if (const auto content = ReadAndSeek(*entry->AsFile())) files[entry->GetName()] = *content;
    } catch (const pkg::PackageException&) {
      // A directory or a damaged header: the walk goes on.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  test::MemoryFileSystem file_system;
  file_system.files["in"].Write(0, {reinterpret_cast<const char*>(data), size});
  const auto& factory = pkg::zip::ZipPackageFactory::Instance();
  std::map<std::string, std::string> files;
  try {
    const auto package = factory.OpenPackage("in", pkg::kRead, &file_system);
    files = ReadSoundFiles(*package);
    package->GetMimeType();
    package->SaveAs("copy", pkg::kWrite | pkg::kCreate);
  } catch (const pkg::PackageException&) {
    return 0;
  }
  if (files.empty()) return 0;
  auto copied = ReadSoundFiles(*factory.OpenPackage("copy", pkg::kRead, &file_system));
  for (const auto& [name, content] : files) Require(copied.at(name) == content);
  return 0;
}
