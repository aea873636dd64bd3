#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <share.h>
#include <windows.h>

#include <array>
#include <cerrno>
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
