#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vantle::pkg {

/// A combination of the bits below.
using OpenMode = uint32_t;
inline constexpr OpenMode kRead = 1;
inline constexpr OpenMode kWrite = 2;
inline constexpr OpenMode kCreate = 16;  ///< Creates the file, or empties it.

enum class SeekOrigin { Start, Current, End };

class IPkgFileSystem;

/// A UTF-8 path and the file system that it belongs to.
struct PkgFSFileName {
  std::string path;
  IPkgFileSystem* file_system = nullptr;  ///< Null stands for the default one, or for the package's own.

  bool operator==(const PkgFSFileName&) const = default;
};

/// An open file. Failures are `PackageIOException`s; the destructor closes the file and reports nothing.
class IPkgFSFile {
 public:
  IPkgFSFile(IPkgFileSystem& file_system, std::string path, OpenMode mode)
      : name_{std::move(path), &file_system}, mode_(mode) {}
  IPkgFSFile(const IPkgFSFile&) = delete;
  IPkgFSFile& operator=(const IPkgFSFile&) = delete;
  virtual ~IPkgFSFile() = default;

  /// Does nothing when the file is closed already.
  virtual void Close() = 0;
  /// Returns the number of bytes read, which is less than asked for at the end of the file.
  virtual size_t Read(std::span<char> buffer) = 0;
  virtual void Write(std::string_view bytes) = 0;
  /// Must be called between a read and a write, in either order.
  virtual void Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual uint64_t Tell() = 0;
  virtual void Flush() = 0;
  virtual void Truncate(uint64_t size) = 0;

  void SeekTo(uint64_t position) { Seek(static_cast<int64_t>(position), SeekOrigin::Start); }
  /// Moves to the end and returns the file's length.
  uint64_t SeekToEnd() {
    Seek(0, SeekOrigin::End);
    return Tell();
  }

  OpenMode GetMode() const { return mode_; }
  IPkgFileSystem& GetFileSystem() const { return *name_.file_system; }
  const PkgFSFileName& GetFileName() const { return name_; }

 private:
  PkgFSFileName name_;
  OpenMode mode_;
};

/// Where packages and their temporary files live. It must outlive its files and the packages on them.
class IPkgFileSystem {
 public:
  virtual ~IPkgFileSystem() = default;

  virtual std::shared_ptr<IPkgFSFile> OpenFile(const std::string& path, OpenMode mode) = 0;
  /// An empty file, open for reading and writing, that vanishes when it is closed.
  virtual std::shared_ptr<IPkgFSFile> CreateTempFile() = 0;

  /// A new, empty file in the folder of `path`, open for reading and writing under a name that no other thread or
  /// process can be given, so that it can take the place of the file at `path` once it is whole. Closing it puts its
  /// bytes onto the medium. Throws when `path` could not be replaced: a directory, a file that may not be written.
  virtual std::shared_ptr<IPkgFSFile> CreateFileBeside(const std::string& path) = 0;
  /// Gives the closed file at `from` the path `to`, in one step where the system can: whoever opens `to` finds the old
  /// file or the new one, each whole. Where no rename can replace `to` (a file mounted on its own, or on another
  /// device), the bytes of `from` are written over it in place instead, and `from` is removed.
  virtual void Replace(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;

  PkgFSFileName MakeFileName(std::string path) { return {std::move(path), this}; }
};

/// The operating system's files. It has no state, so threads may share one.
class BasePkgFileSystem final : public IPkgFileSystem {
 public:
  std::shared_ptr<IPkgFSFile> OpenFile(const std::string& path, OpenMode mode) override;
  std::shared_ptr<IPkgFSFile> CreateTempFile() override;
  /// Where `path` is a link, the file that it leads to is replaced, or made when it does not exist yet.
  std::shared_ptr<IPkgFSFile> CreateFileBeside(const std::string& path) override;
  void Replace(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
};

}  // namespace vantle::pkg
