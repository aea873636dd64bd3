#define WIN32_LEAN_AND_MEAN
#define _CRT_RAND_S  // For rand_s, which stdlib.h declares only then.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace vantle::platform {
namespace {

/// The number of UTF-16 units in `text` with its terminator, or 0 when it is not valid UTF-8.
int WideLength(const char* text) noexcept {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
}

std::wstring Widen(const char* text) {
  const int length = WideLength(text);
  std::wstring wide(length, L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), length);
  return wide;
}

/// The `errno` value nearest to the system's last error.
int LastErrorNumber() noexcept {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_BUSY: return EBUSY;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    default: return EIO;
  }
}

}  // namespace

void PauseProcessor() noexcept { YieldProcessor(); }

void YieldThread() noexcept { SwitchToThread(); }

bool CanEncodePath(const std::string& path) noexcept { return WideLength(path.c_str()) > 0; }

FileHandle OpenFile(const std::string& path, const char* mode) {
  FileHandle file;
  int error = 0;
  {
    const std::wstring wide_path = Widen(path.c_str());
    const std::wstring wide_mode = Widen(mode);
    file.reset(_wfsopen(wide_path.c_str(), wide_mode.c_str(), _SH_DENYNO));
    error = errno;
  }
  errno = error;  // Freeing the strings runs the host's allocator, which may have changed it.
  return file;
}

// The C runtime's tmpfile uses the root of the drive, where an ordinary user may not write.
FileHandle OpenTemporaryFile() {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  std::array<wchar_t, MAX_PATH + 1> path{};
  const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (length == 0 || length >= folder.size() || GetTempFileNameW(folder.data(), L"vtl", 0, path.data()) == 0) {
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
    return nullptr;
  }
  // T keeps the file in the cache where possible; D deletes it when it is closed.
  FileHandle file(_wfsopen(path.data(), L"w+bTD", _SH_DENYNO));
  if (!file) DeleteFileW(path.data());
  return file;
}

PathKind KindOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path.c_str()).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::Directory;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return PathKind::Other;
  if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return PathKind::File;
  errno = EACCES;  // The attribute binds administrators too.
  return PathKind::UnwritableFile;
}

// Following a link here would take the reparse-point calls, which this layer does not make: a link at the path is
// replaced by the new file, as the host's guide says.
std::optional<std::string> FinalPath(const std::string& path) { return path; }

FileHandle CreateNewFile(const std::string& path, const std::string& /*like*/) {
  FileHandle file;
  int error = 0;
  {
    const std::wstring wide_path = Widen(path.c_str());
    int descriptor = -1;
    error = _wsopen_s(&descriptor, wide_path.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                      _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error == 0) {
      file.reset(_wfdopen(descriptor, L"w+b"));
      if (!file) {
        error = errno;
        _close(descriptor);
        _wremove(wide_path.c_str());
      }
    }
  }
  errno = error;  // Freeing the string runs the host's allocator, which may have changed it.
  return file;
}

uint64_t RandomNumber() noexcept {
  std::array<unsigned int, 2> halves{};
  for (unsigned int& half : halves) {
    // rand_s draws from the system's own source and cannot fail unless given a null pointer.
    if (rand_s(&half) != 0) half = GetTickCount() ^ GetCurrentProcessId();
  }
  return (static_cast<uint64_t>(halves[0]) << 32) | halves[1];
}

bool SyncFile(std::FILE* file) noexcept {
  if (_commit(_fileno(file)) == 0) return true;
  errno = errno != 0 ? errno : EIO;
  return false;
}

bool ReserveFileSpace(std::FILE* file, int64_t size) noexcept {
  const int descriptor = _fileno(file);
  const int64_t length = _filelengthi64(descriptor);
  if (length < 0) return false;
  if (size <= length) return true;
  // Growing a file allocates its clusters, so that a full disk shows now rather than part way through the writing.
  const errno_t error = _chsize_s(descriptor, size);
  if (error != 0) errno = error;
  return error == 0;
}

// A lock here would keep others from reading the file as well; and a rename fails only for a file on another volume,
// which no path beside it can be.
bool LockFile(std::FILE* /*file*/, std::chrono::milliseconds /*patience*/) noexcept { return true; }

bool RenameOnto(const std::string& from, const std::string& to) {
  bool replaced = false;
  int error = 0;
  {
    const std::wstring wide_from = Widen(from.c_str());
    const std::wstring wide_to = Widen(to.c_str());
    replaced = MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) error = LastErrorNumber();
  }
  errno = error;
  return replaced;
}

// Write-through renames come back only once the change of name is on the disk, and a folder cannot be flushed on its
// own.
void SyncFolder(const std::string& /*folder*/) noexcept {}

bool RemoveFile(const std::string& path) {
  bool removed = false;
  int error = 0;
  {
    const std::wstring wide_path = Widen(path.c_str());
    removed = DeleteFileW(wide_path.c_str());
    if (!removed) error = LastErrorNumber();
  }
  errno = error;
  return removed;
}

bool SeekFile(std::FILE* file, int64_t offset, int origin) noexcept { return _fseeki64(file, offset, origin) == 0; }

int64_t TellFile(std::FILE* file) noexcept { return _ftelli64(file); }

bool TruncateFile(std::FILE* file, int64_t size) noexcept {
  const errno_t error = _chsize_s(_fileno(file), size);
  if (error != 0) errno = error;
  return error == 0;
}

std::optional<std::tm> LocalTime(std::time_t time) noexcept {
  std::tm local{};
  if (localtime_s(&local, &time) != 0) return std::nullopt;
  return local;
}

std::string ErrorText(int error) {
  std::array<char, 128> text{};  // The C runtime's texts have at most 94 characters.
  strerror_s(text.data(), text.size(), error);
  return text.data();
}

}  // namespace vantle::platform
