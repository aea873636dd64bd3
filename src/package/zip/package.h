#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "package/zip/entry.h"
#include "package/zip/file_system.h"
#include "package/zip/records.h"

namespace vantle::pkg::zip {

/// A zip archive as a tree of named entries. Changes reach a file between `BeginWriting` and `Commit`; those made
/// earlier wait in temporary files. Writing only ever appends, so a package that is rewritten in place keeps its old
/// bytes as dead space, and `SaveAs` sheds them.
///
/// Names are normalised (see `NormalizeEntryName`). A package, its entries and its streams belong to one thread at a
/// time. Failures are `PackageException`s.
class ZipPackage : public std::enable_shared_from_this<ZipPackage> {
  /// The keys are the entries' own names. Nothing is ever erased.
  using EntryMap = std::map<std::string_view, std::unique_ptr<ZipPkgEntry>>;

 public:
  /// Walks the entries in the order of their names, without the root. The package may change meanwhile.
  class EntryIterator {
   public:
    /// Null after the last entry. When it throws for a damaged entry, the next call goes on behind it.
    std::shared_ptr<ZipPkgEntry> Next();

   private:
    friend class ZipPackage;
    explicit EntryIterator(std::shared_ptr<ZipPackage> package);

    std::shared_ptr<ZipPackage> package_;
    EntryMap::iterator next_;
  };

  /// Reads the file's directory, unless its mode has `kCreate` or lacks `kRead`. A package must be owned by a shared
  /// pointer: see `ZipPackageFactory`.
  explicit ZipPackage(std::shared_ptr<IPkgFSFile> file);
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  /// The mode of the package file when `current`, else that of the file last written to.
  OpenMode GetOpenMode(bool current) const { return current ? open_mode_ : writing_mode_; }
  const std::string& GetPath() const { return path_; }
  /// Null once the package is closed.
  const std::shared_ptr<IPkgFSFile>& GetFSFile() const { return file_; }
  /// Whether an entry was ever made or written while the package was not being written.
  bool IsModified() const { return modified_; }

  void SetDefaultCompressionMethod(uint32_t method) { default_method_ = CheckCompressionMethod(method); }
  uint32_t GetDefaultCompressionMethod() const { return default_method_; }

  EntryType GetEntryType(std::string_view name) const;
  EntryType GetEntryType(std::string_view name, const ZipPkgEntry& base) const;
  /// Finds a file entry or, unless it `must_exist`, makes an empty one.
  std::shared_ptr<ZipPkgFile> GetFile(std::string_view name, bool must_exist);
  std::shared_ptr<ZipPkgFile> GetFile(std::string_view name, const ZipPkgEntry& base, bool must_exist);
  /// The final "/" may be left out. A new directory reaches the archive only through `ZipPkgDirectory::Create`.
  std::shared_ptr<ZipPkgDirectory> GetDirectory(std::string_view name, bool must_exist);
  std::shared_ptr<ZipPkgDirectory> GetDirectory(std::string_view name, const ZipPkgEntry& base, bool must_exist);
  std::shared_ptr<ZipPkgDirectory> GetRootDirectory();
  /// Only the empty filter is supported.
  EntryIterator GetEntryIterator(std::string_view filter = {});

  /// Stores the type, uncompressed, as the entry "mimetype". Throws unless that is the package's first entry.
  void SetMimeType(std::string_view type);
  /// Empty when the package has none.
  std::string GetMimeType();

  /// Begins to write into the package's own file. Throws when the package is being written already.
  void BeginWriting();
  /// Begins to write into another file, which `Commit` makes the package's file.
  void BeginWritingTo(const PkgFSFileName& name, OpenMode mode);
  void BeginWritingTo(const std::string& path, OpenMode mode) { BeginWritingTo(PkgFSFileName{path}, mode); }
  /// Closes the write streams, then writes the waiting entries and the directory. Writes nothing if nothing changed.
  void Commit();
  /// Stops writing without a commit. The next `BeginWriting` forgets what went straight into the output.
  void EndWriting() { writing_ = false; }
  void SaveAs(const PkgFSFileName& name, OpenMode mode);
  void SaveAs(const std::string& path, OpenMode mode) { SaveAs(PkgFSFileName{path}, mode); }

  /// Closes all streams and files without a commit, and throws the first failure. Closing again does nothing.
  void Close();

 private:
  friend class ZipPkgDirectory;
  friend class ZipPkgEntry;
  friend class ZipPkgFile;
  friend class ZipPkgStream;

  /// A record in the output. It counts only while it is its entry's newest.
  struct Listing {
    ZipPkgEntry* entry;
    std::shared_ptr<ZpCentralDirEntry> record;
  };

  /// The package file. Throws once it is closed.
  const std::shared_ptr<IPkgFSFile>& File() const;

  void ReadDirectory();
  ZipPkgEntry* Find(std::string_view name) const;
  /// Makes the entry, or gives the name's dropped one a fresh start. A file without a record is queued.
  ZipPkgEntry& Add(std::string name, EntryType type, std::shared_ptr<ZpCentralDirEntry> record = nullptr);
  void ReadLocalHeader(ZipPkgEntry& entry);
  bool CanBeFirst(std::string_view name) const;

  void StreamOpened(ZipPkgStream& stream) { streams_.insert(&stream); }
  void StreamClosed(ZipPkgStream& stream) noexcept;
  void CloseWriteStreams();

  bool CanWriteDirectly() const { return writing_ && direct_stream_ == nullptr; }
  void Queue(ZipPkgEntry& entry);
  void Unqueue(ZipPkgEntry& entry) noexcept;
  /// The record for an entry that begins at the end of the output.
  std::shared_ptr<ZpCentralDirEntry> NextRecord(const ZipPkgEntry& entry, bool raw);
  void List(ZipPkgEntry& entry, const std::shared_ptr<ZpCentralDirEntry>& record);
  void WriteEntry(ZipPkgEntry& entry, const std::optional<DataSource>& source, bool raw);
  void WriteQueuedContent(ZipPkgEntry& entry);
  void WriteQueue();
  void StartOutput(std::shared_ptr<IPkgFSFile> output);
  void AdoptOutput(std::vector<ZipPkgEntry*> entries, std::string path) noexcept;
  void ForgetOutput() noexcept;

  std::shared_ptr<IPkgFSFile> file_;
  std::string path_;
  OpenMode open_mode_;
  OpenMode writing_mode_ = 0;
  uint16_t default_method_ = kDeflated;
  bool modified_ = false;

  EntryMap entries_;
  std::vector<ZipPkgEntry*> recorded_;  ///< The entries of the package file, in its directory's order.
  std::list<ZipPkgEntry*> queue_;       ///< See `ZipPkgEntry::queued_`.
  std::set<ZipPkgStream*> streams_;     ///< The open ones.

  bool writing_ = false;
  std::shared_ptr<IPkgFSFile> output_;
  std::vector<Listing> listings_;
  ZipPkgStream* direct_stream_ = nullptr;  ///< The one stream that writes straight into the output.
};

}  // namespace vantle::pkg::zip
