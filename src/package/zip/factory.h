#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "package/zip/file_system.h"
#include "package/zip/package.h"

namespace vantle::pkg::zip {

/// Opens packages. The one instance may be used from any thread, and never holds heap memory: it lives longer than the
/// module's allocator.
class ZipPackageFactory {
 public:
  static ZipPackageFactory& Instance();

  /// A package over a file that is open already, with that file's mode.
  std::shared_ptr<ZipPackage> CreatePackage(std::shared_ptr<IPkgFSFile> file) const;
  std::shared_ptr<ZipPackage> OpenPackage(const PkgFSFileName& name, OpenMode mode) const;
  std::shared_ptr<ZipPackage> OpenPackage(const std::string& path, OpenMode mode,
                                          IPkgFileSystem* file_system = nullptr) const;

  /// Whether the file begins as a zip archive does.
  bool IsZipFile(IPkgFSFile& file) const;
  bool IsZipFile(const PkgFSFileName& name) const;
  bool IsZipFile(const std::string& path, IPkgFileSystem* file_system = nullptr) const;

  /// Replaces the default file system, which the factory does not own. Null restores the operating system's.
  void SetFileSystem(IPkgFileSystem* file_system) { file_system_ = file_system; }
  IPkgFileSystem& GetFileSystem() const;

 private:
  ZipPackageFactory() = default;

  std::shared_ptr<IPkgFSFile> OpenFile(const std::string& path, OpenMode mode, IPkgFileSystem* file_system) const;

  std::atomic<IPkgFileSystem*> file_system_ = nullptr;
};

}  // namespace vantle::pkg::zip
