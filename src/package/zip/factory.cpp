/*
 * Opens zip packages from a path or from a file that is open already, and tells whether a file
 * begins as a zip archive does. The overloads that take a name pass its path and file system on to
 * those that take a path, and these get their file from `OpenFile`. A file system given by the
 * caller wins over the one set in the factory, and the native one serves when neither is there.
 */
#include "package/zip/factory.h"

#include <utility>

#include "package/zip/records.h"

namespace vantle::pkg::zip {

ZipPackageFactory& ZipPackageFactory::Instance() {
  static constinit ZipPackageFactory instance;
  return instance;
}

std::shared_ptr<ZipPackage> ZipPackageFactory::CreatePackage(std::shared_ptr<IPkgFSFile> file) const {
  return std::make_shared<ZipPackage>(std::move(file));
}

std::shared_ptr<ZipPackage> ZipPackageFactory::OpenPackage(const PkgFSFileName& name, OpenMode mode) const {
  return OpenPackage(name.path, mode, name.file_system);
}

std::shared_ptr<ZipPackage> ZipPackageFactory::OpenPackage(const std::string& path, OpenMode mode,
                                                           IPkgFileSystem* file_system) const {
  return CreatePackage(OpenFile(path, mode, file_system));
}

bool ZipPackageFactory::IsZipFile(IPkgFSFile& file) const { return HasZipSignature(file); }

bool ZipPackageFactory::IsZipFile(const PkgFSFileName& name) const { return IsZipFile(name.path, name.file_system); }

bool ZipPackageFactory::IsZipFile(const std::string& path, IPkgFileSystem* file_system) const {
  return IsZipFile(*OpenFile(path, kRead, file_system));
}

IPkgFileSystem& ZipPackageFactory::GetFileSystem() const {
  static BasePkgFileSystem native;
  // Loaded once: with a second load, another thread's `SetFileSystem(nullptr)` could come between
  // the test and the dereference.
  IPkgFileSystem* file_system = file_system_;
  return file_system != nullptr ? *file_system : native;
}

std::shared_ptr<IPkgFSFile> ZipPackageFactory::OpenFile(const std::string& path, OpenMode mode,
                                                        IPkgFileSystem* file_system) const {
  return (file_system != nullptr ? *file_system : GetFileSystem()).OpenFile(path, mode);
}

}  // namespace vantle::pkg::zip
