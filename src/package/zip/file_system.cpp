#include "package/zip/file_system.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "package/zip/exception.h"
#include "platform/platform.h"

namespace vantle::pkg {
namespace {

/// Bits that callers may set and that mean nothing to the C runtime.
constexpr OpenMode kIgnoredModeBits = 4 | 32;

/// A new package is made under a name of this form beside its path, so that one left by a crash tells whose it is.
constexpr std::string_view kNewFilePrefix = ".vantle-";
constexpr std::string_view kNewFileSuffix = ".tmp";

/// Where that name would make the path longer than the system takes, the new file gets a name no longer than the
/// package's own, of these letters, which every file system takes.
constexpr std::string_view kShortNameLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

/// Names are drawn at random, so a taken one (left by a crash, or made by another export) is skipped and another
/// drawn. Among the few short names of a short path many may be taken; this many in a row mean that the folder
/// answers so for every name.
constexpr int kMaxNamesTaken = 1000;

/// The block in which a package is copied over a file in place.
constexpr size_t kCopyBlockSize = 65536;

/// How long an export waits for another's lock on a file that it writes over in place. Another export holds it for
/// as long as it copies a package, mostly a moment; a program that holds it longer may never let go, and the host must
/// get an answer.
constexpr std::chrono::seconds kLockPatience{3};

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

  /// Held until the file is closed. Throws when another keeps it for longer than an export waits.
  void Lock() {
    if (!platform::LockFile(BeginCall(), kLockPatience)) {
      throw PackageIOException("The file is locked by another program");
    }
  }

  /// Makes room on the medium for `size` bytes, or throws and leaves the file as it was.
  void Reserve(uint64_t size) {
    const uint64_t length = SeekToEnd();
    SeekTo(0);
    if (platform::ReserveFileSpace(BeginCall(), static_cast<int64_t>(size))) return;
    const int error = errno;
    platform::TruncateFile(handle_.get(),
                           static_cast<int64_t>(length));  // Takes back the zeros that it may have added.
    throw PackageIOException(platform::ErrorText(error));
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

std::string FinalPathOf(const std::string& path) {
  std::optional<std::string> final_path = platform::FinalPath(path);
  if (!final_path) ThrowLastError();
  return *std::move(final_path);
}

void CheckReplaceable(const std::string& path) {
  switch (platform::KindOf(path)) {
    case platform::PathKind::Missing:
    case platform::PathKind::File: return;
    case platform::PathKind::UnwritableFile: ThrowLastError();
    case platform::PathKind::Directory: throw PackageIOException(platform::ErrorText(EISDIR));
    case platform::PathKind::Other: throw PackageIOException("Not a regular file");
  }
}

std::string RandomName() {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  constexpr int kBitsPerDigit = 4;
  std::string name(kNewFilePrefix);
  for (uint64_t bits = platform::RandomNumber(), digits = 0; digits < 64 / kBitsPerDigit; ++digits) {
    name += kHexDigits[bits & 0xF];
    bits >>= kBitsPerDigit;
  }
  return name.append(kNewFileSuffix);
}

/// The number of characters of a UTF-8 name, which no system counts as more than the same number of letters.
size_t CharacterCount(std::string_view name) {
  constexpr auto kContinuationMask = static_cast<char>(0xC0);
  constexpr auto kContinuation = static_cast<char>(0x80);
  return std::ranges::count_if(name, [](char byte) { return (byte & kContinuationMask) != kContinuation; });
}

/// A name of as many letters as `name` has characters, hidden where it has room for the dot.
std::string RandomShortName(std::string_view name) {
  const size_t length = CharacterCount(name);
  std::string short_name = length > 1 ? "." : "";
  while (short_name.size() < length)
    short_name += kShortNameLetters[platform::RandomNumber() % kShortNameLetters.size()];
  return short_name;
}

struct NewFile {
  std::string path;
  platform::FileHandle handle;
};

/// A new file in the folder of `target`, under a name that nobody had.
NewFile CreateNewFileBeside(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string_view target_name = std::string_view(target).substr(folder.size());
  bool shorten = false;
  int error = EEXIST;
  for (int taken = 0; taken < kMaxNamesTaken; ++taken) {
    std::string path = folder + (shorten ? RandomShortName(target_name) : RandomName());
    if (path == target) continue;
    platform::FileHandle handle = platform::CreateNewFile(path, target);
    if (handle) return {std::move(path), std::move(handle)};
    error = errno;
    if (error == EEXIST) continue;
    // A path that the system takes for the package may still be too long for a longer name beside it.
    if (shorten || path.size() <= target.size()) break;
    shorten = true;
  }
  throw PackageIOException(platform::ErrorText(error));
}

/// For a file that no rename can replace, such as one mounted onto itself: writes the finished package over it. Not
/// atomic, but room is reserved first, so only a failing medium can leave the file half written.
void WriteOver(IPkgFileSystem& file_system, const std::string& from, const std::string& to) {
  const auto open = [&](const std::string& path, OpenMode mode) {
    platform::FileHandle handle = platform::OpenFile(path, RuntimeMode(mode));
    if (!handle) ThrowLastError();
    return std::make_unique<BasePkgFSFile>(file_system, path, mode, std::move(handle),
                                           /*sync_on_close=*/(mode & kWrite) != 0);
  };
  const auto source = open(from, kRead);
  const auto target = open(to, kRead | kWrite);  // Neither created nor emptied.
  // Two exports to one such file at once write one after the other, as two renames would. When the wait runs out,
  // nothing has been written yet.
  target->Lock();
  const uint64_t size = source->SeekToEnd();
  source->SeekTo(0);
  target->Reserve(size);
  std::vector<char> block(kCopyBlockSize);
  for (size_t count = 0; (count = source->Read(block)) > 0;) target->Write({block.data(), count});
  target->Flush();
  target->Truncate(size);
  target->Close();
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
  const std::string target = FinalPathOf(path);
  CheckReplaceable(target);
  NewFile file = CreateNewFileBeside(target);
  try {
    return std::make_shared<BasePkgFSFile>(*this, file.path, kRead | kWrite | kCreate, std::move(file.handle),
                                           /*sync_on_close=*/true);
  } catch (...) {
    file.handle.reset();
    RemoveQuietly(file.path);
    throw;
  }
}

void BasePkgFileSystem::Replace(const std::string& from, const std::string& to) {
  const std::string target = FinalPathOf(to);
  CheckReplaceable(target);  // Someone may have put a directory there meanwhile.
  // Nothing may fail once the package has taken the path, or the host would be told that the path holds what it held.
  const std::string folder = FolderOf(target);
  if (platform::RenameOnto(from, target)) {
    platform::SyncFolder(folder);
    return;
  }
  if (errno != EBUSY && errno != EXDEV) ThrowLastError();
  WriteOver(*this, from, target);
  RemoveQuietly(from);
}

void BasePkgFileSystem::Remove(const std::string& path) {
  if (!platform::RemoveFile(path)) ThrowLastError();
}

}  // namespace vantle::pkg
