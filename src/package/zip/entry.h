#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "package/zip/data_reader.h"
#include "package/zip/file_system.h"
#include "package/zip/records.h"

namespace vantle::pkg::zip {

class ZipPackage;
class ZipPkgDirectory;
class ZipPkgFile;
class ZipPkgStream;

enum class EntryType { None, File, Directory };

/// Returns `kStored` or `kDeflated`, and throws for any other number.
uint16_t CheckCompressionMethod(uint32_t method);

/// A named member of a package. The package owns its entries; a shared pointer to one keeps the whole package alive.
class ZipPkgEntry {
 public:
  ZipPkgEntry(const ZipPkgEntry&) = delete;
  ZipPkgEntry& operator=(const ZipPkgEntry&) = delete;
  virtual ~ZipPkgEntry() = default;

  const std::string& GetName() const { return name_; }
  ZipPackage& GetPackage() const { return package_; }
  EntryType GetType() const { return name_.ends_with('/') ? EntryType::Directory : EntryType::File; }
  /// Throws for a directory.
  std::shared_ptr<ZipPkgFile> AsFile();
  /// Throws for a file.
  std::shared_ptr<ZipPkgDirectory> AsDirectory();

  /// Marks the entry as removed: the next commit leaves it out, unless it is written again before.
  void SetFlag() noexcept { removed_ = true; }
  bool GetFlag() const { return removed_; }

  /// The method for content that is written from now on.
  void SetCompressionMethod(uint32_t method) { method_ = CheckCompressionMethod(method); }
  uint32_t GetCompressionMethod() const { return method_; }

 protected:
  ZipPkgEntry(ZipPackage& package, std::string name);

  /// The record being written, else the one in the package file, else null.
  const ZpCentralDirEntry* NewestRecord() const { return written_ ? written_.get() : recorded_.get(); }
  /// The newest content that can be read; with `raw`, the bytes as the package file holds them.
  DataSource GetSource(bool raw) const;

 private:
  friend class ZipPackage;
  friend class ZipPkgDirectory;
  friend class ZipPkgFile;

  /// Takes `record` as what the package file holds.
  void SetRecorded(std::shared_ptr<ZpCentralDirEntry> record) noexcept;
  /// The record with which the entry's content begins to be written at `header_offset`.
  ZpCentralDirEntry MakeRecord(uint64_t header_offset, bool raw) const;

  ZipPackage& package_;
  const std::string name_;
  uint16_t method_ = kStored;
  uint64_t announced_size_ = 0;
  uint32_t announced_crc32_ = 0;
  bool removed_ = false;
  /// The entry is no member of the package, and its name is free. The object stays, since callers may still hold it.
  bool dropped_ = true;

  std::shared_ptr<ZpCentralDirEntry> recorded_;  ///< In the package file.
  std::shared_ptr<ZpCentralDirEntry> written_;   ///< In the output, not yet committed.
  std::shared_ptr<IPkgFSFile> temporary_;        ///< Content that could not go straight into the output.
  std::shared_ptr<IPkgFSFile> inflated_;         ///< The recorded content, inflated so that it can be sought.

  /// The entry's place among those whose content is `temporary_`, or nothing, and has not been committed.
  std::optional<std::list<ZipPkgEntry*>::iterator> queued_;
  bool queued_content_written_ = false;
};

class ZipPkgFile final : public ZipPkgEntry {
 public:
  ZipPkgFile(ZipPackage& package, std::string name);

  /// Opens the content with `kRead`, or replaces it with `kWrite`. One stream at a time writes straight into a package
  /// that is being written; all others go to temporary files. With `raw` the bytes are those in the archive, neither
  /// inflated nor deflated; a stream into a temporary file ignores it.
  std::unique_ptr<ZipPkgStream> OpenStream(OpenMode mode, bool raw = false);

  /// These describe what is in an archive: content in a temporary file does not count yet.
  uint64_t GetSize64() const { return NewestRecord() != nullptr ? NewestRecord()->size : 0; }
  uint64_t GetCompressedSize64() const { return NewestRecord() != nullptr ? NewestRecord()->compressed_size : 0; }
  uint32_t GetCrc32() const { return NewestRecord() != nullptr ? NewestRecord()->crc32 : 0; }
  size_t GetSize() const { return GetSize64(); }
  size_t GetCompressedSize() const { return GetCompressedSize64(); }

  /// Announces the uncompressed size before a write: needed from 4 GiB on, and for a raw stream of deflated bytes.
  void SetSize64(uint64_t size) { announced_size_ = size; }
  /// Announces the CRC-32 for a raw write.
  void SetCrc32(uint32_t crc) { announced_crc32_ = crc; }

  /// Resolves a URI reference found in this file to a path from the package's root.
  std::string ResolveReference(std::string_view reference) const;

 private:
  friend class ZipPkgStream;

  std::unique_ptr<ZipPkgStream> OpenWriteStream(bool raw);
  /// The same content as the deflated `source`, in a temporary file.
  DataSource Inflate(const DataSource& source);
};

class ZipPkgDirectory final : public ZipPkgEntry {
 public:
  ZipPkgDirectory(ZipPackage& package, std::string name);

  /// Gives the directory an entry of its own in the archive. Throws if it has one.
  void Create();
};

}  // namespace vantle::pkg::zip
