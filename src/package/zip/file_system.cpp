#include "package/zip/file_system.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "package/zip/exception.h"
#include "platform/platform.h"

namespace vantle::pkg {
namespace {

/// Bits that callers may set and that mean nothing to the C runtime.
constexpr OpenMode kIgnoredModeBits = 4 | 32;

/// Names beside a package that are taken by others (files left by a process that ended, or a folder shared between
/// machines that reuse process numbers) are skipped; so many in a row mean that something else is wrong.
constexpr int kMaxNamesTaken = 100;

/// Tells apart the files that the threads of this process make.
std::atomic<uint64_t> files_made_beside = 0;

[[noreturn]] void ThrowLastError() {
  // A stream's error indicator outlives the errno of the call that set it.
  const int error = errno != 0 ? errno : EIO;
  throw PackageIOException(platform::ErrorText(error));
}

const char* RuntimeMode(OpenMode mode) {
  mode &= ~kIgnoredModeBits;
  switch (mode) {
    case kRead: return "rb";
    case kWrite:
    case kWrite | kCreate: return "wb";
    case kRead | kWrite: return "r+b";
    case kRead | kWrite | kCreate: return "w+b";
    default: throw PackageIOException("Illegal open mode: " + std::to_string(mode));
  }
}

int RuntimeOrigin(SeekOrigin origin) {
  if (origin == SeekOrigin::Start) return SEEK_SET;
  return origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
}

class BasePkgFSFile final : public IPkgFSFile {
 public:
  BasePkgFSFile(IPkgFileSystem& file_system, std::string path, OpenMode mode, platform::FileHandle handle,
                bool sync_on_close = false)
      : IPkgFSFile(file_system, std::move(path), mode), handle_(std::move(handle)), sync_on_close_(sync_on_close) {}

  /// Closes the file even when it fails, so that it can be removed.
  void Close() override {
    if (!handle_) return;
    std::FILE* file = BeginCall();
    const bool synced =
        !sync_on_close_ || (std::fflush(file) != EOF && std::ferror(file) == 0 && platform::SyncFile(file));
    const int sync_error = errno;
    const bool closed = std::fclose(handle_.release()) == 0;
    if (!synced) errno = sync_error;
    if (!synced || !closed) ThrowLastError();
  }

  size_t Read(std::span<char> buffer) override {
    if (buffer.empty()) return 0;
    std::FILE* file = BeginCall();
    const size_t count = std::fread(buffer.data(), 1, buffer.size(), file);
    if (count == 0 && std::ferror(file) != 0) ThrowLastError();
    return count;
  }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    std::FILE* file = BeginCall();
    const size_t count = std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (std::ferror(file) != 0) ThrowLastError();
    if (count < bytes.size()) throw PackageIOException("Not all bytes written");
  }

  void Seek(int64_t offset, SeekOrigin origin) override {
    if (!platform::SeekFile(BeginCall(), offset, RuntimeOrigin(origin))) ThrowLastError();
  }

  uint64_t Tell() override {
    const int64_t position = platform::TellFile(BeginCall());
    if (position < 0) ThrowLastError();
    return position;
  }

  void Flush() override {
    std::FILE* file = BeginCall();
    // Some C runtimes let a seek succeed although the write that it forced has failed.
    if (std::fflush(file) == EOF || std::ferror(file) != 0) ThrowLastError();
  }

  void Truncate(uint64_t size) override {
    Seek(0, SeekOrigin::Current);  // Unlike a flush, this is allowed after a read too.
    if (!platform::TruncateFile(BeginCall(), static_cast<int64_t>(size))) ThrowLastError();
  }

 private:
  /// The open stream, with `errno` cleared so that no stale reason is reported.
  std::FILE* BeginCall() const {
    if (!handle_) throw PackageIOException(platform::ErrorText(EBADF));
    errno = 0;
    return handle_.get();
  }

  platform::FileHandle handle_;
  bool sync_on_close_;
};

/// The folder part of a path, with its final separator; empty for a name alone.
std::string FolderOf(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

void RemoveQuietly(const std::string& path) noexcept {
  try {
    platform::RemoveFile(path);
  } catch (...) {
    // Nothing is left that could be done about it.
  }
}

void CheckReplaceable(const std::string& path) {
  switch (platform::KindOf(path)) {
    case platform::PathKind::Missing:
    case platform::PathKind::File: return;
    case platform::PathKind::ReadOnlyFile: throw PackageIOException(platform::ErrorText(EACCES));
    case platform::PathKind::Directory: throw PackageIOException(platform::ErrorText(EISDIR));
    case platform::PathKind::Other: throw PackageIOException("Not a regular file");
  }
}

}  // namespace

std::shared_ptr<IPkgFSFile> BasePkgFileSystem::OpenFile(const std::string& path, OpenMode mode) {
  const char* runtime_mode = RuntimeMode(mode);
  if (!platform::CanEncodePath(path)) throw PackageIOException("string cannot be converted to UTF16");
  platform::FileHandle handle = platform::OpenFile(path, runtime_mode);
  if (!handle) ThrowLastError();
  return std::make_shared<BasePkgFSFile>(*this, path, mode, std::move(handle));
}

std::shared_ptr<IPkgFSFile> BasePkgFileSystem::CreateTempFile() {
  platform::FileHandle handle = platform::OpenTemporaryFile();
  if (!handle) ThrowLastError();
  return std::make_shared<BasePkgFSFile>(*this, "", kRead | kWrite | kCreate, std::move(handle));
}

std::shared_ptr<IPkgFSFile> BasePkgFileSystem::CreateFileBeside(const std::string& path) {
  if (!platform::CanEncodePath(path)) throw PackageIOException("string cannot be converted to UTF16");
  const std::string target = platform::FinalPath(path);
  CheckReplaceable(target);
  const std::string prefix = FolderOf(target) + ".vantle-" + std::to_string(platform::ProcessId()) + "-";
  for (int taken = 0; taken < kMaxNamesTaken; ++taken) {
    const std::string name = prefix + std::to_string(++files_made_beside) + ".tmp";
    platform::FileHandle handle = platform::CreateNewFile(name, target);
    if (!handle && errno == EEXIST) continue;
    if (!handle) break;
    try {
      return std::make_shared<BasePkgFSFile>(*this, name, kRead | kWrite | kCreate, std::move(handle),
                                             /*sync_on_close=*/true);
    } catch (...) {
      handle.reset();
      RemoveQuietly(name);
      throw;
    }
  }
  ThrowLastError();
}

void BasePkgFileSystem::Replace(const std::string& from, const std::string& to) {
  const std::string target = platform::FinalPath(to);
  CheckReplaceable(target);  // Someone may have put a directory there meanwhile.
  if (!platform::RenameOnto(from, target)) ThrowLastError();
}

void BasePkgFileSystem::Remove(const std::string& path) {
  if (!platform::RemoveFile(path)) ThrowLastError();
}

}  // namespace vantle::pkg
