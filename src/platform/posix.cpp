#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/platform.h"

namespace vantle::platform {

static_assert(sizeof(off_t) == sizeof(int64_t), "build with _FILE_OFFSET_BITS=64");

void PauseProcessor() noexcept {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  __asm__ __volatile__("yield");
#endif
}

void YieldThread() noexcept { sched_yield(); }

bool CanEncodePath(const std::string& /*path*/) noexcept { return true; }

FileHandle OpenFile(const std::string& path, const char* mode) { return FileHandle(std::fopen(path.c_str(), mode)); }

FileHandle OpenTemporaryFile() { return FileHandle(std::tmpfile()); }

PathKind KindOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return PathKind::Missing;
  if (S_ISDIR(status.st_mode)) return PathKind::Directory;
  if (!S_ISREG(status.st_mode)) return PathKind::Other;
  return access(path.c_str(), W_OK) == 0 ? PathKind::File : PathKind::ReadOnlyFile;
}

std::string FinalPath(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  const std::unique_ptr<char, decltype(&std::free)> final_path(realpath(path.c_str(), nullptr), &std::free);
  return final_path ? std::string(final_path.get()) : path;
}

FileHandle CreateNewFile(const std::string& path, const std::string& like) {
  constexpr mode_t kNewFileMode = 0666;  // Less the umask, as for any file that a program creates.
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (stat(like.c_str(), &status) == 0) {
    // Only root can give a file another owner; the permissions are what matter. A document takes no set-id bits.
    if (fchown(descriptor, status.st_uid, status.st_gid) != 0) errno = 0;
    if (fchmod(descriptor, status.st_mode & 0777) != 0) errno = 0;
  }
  FileHandle file(fdopen(descriptor, "w+b"));
  if (!file) {
    const int error = errno;
    close(descriptor);
    unlink(path.c_str());
    errno = error;
  }
  return file;
}

uint64_t ProcessId() noexcept { return static_cast<uint64_t>(getpid()); }

bool SyncFile(std::FILE* file) noexcept { return fsync(fileno(file)) == 0; }

bool RenameOnto(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool SeekFile(std::FILE* file, int64_t offset, int origin) noexcept { return fseeko(file, offset, origin) == 0; }

int64_t TellFile(std::FILE* file) noexcept { return ftello(file); }

bool TruncateFile(std::FILE* file, int64_t size) noexcept { return ftruncate(fileno(file), size) == 0; }

std::optional<std::tm> LocalTime(std::time_t time) noexcept {
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return std::nullopt;
  return local;
}

std::string ErrorText(int error) {
  const std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)> c_locale(
      newlocale(LC_ALL_MASK, "C", nullptr), &freelocale);
  if (!c_locale) throw std::bad_alloc();
  return strerror_l(error, c_locale.get());
}

}  // namespace vantle::platform
