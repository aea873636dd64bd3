#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/platform.h"

namespace vantle::platform {
namespace {

/// The most links that one lookup follows before the kernel answers `ELOOP`, so that a path fails here where it would
/// fail there.
constexpr int kMaxLinksFollowed = 40;

/// The pause between two tries for a file's lock: short beside any wait for it, long enough to leave the processor to
/// others meanwhile.
constexpr std::chrono::nanoseconds kLockRetryPause = std::chrono::milliseconds(10);

/// Puts the text of the link at `path` into `text`. False on failure, with the reason in `errno`.
bool ReadLink(const std::string& path, std::string& text) {
  text.resize(PATH_MAX);
  for (;;) {
    const ssize_t length = readlink(path.c_str(), text.data(), text.size());
    if (length < 0) return false;
    if (static_cast<size_t>(length) < text.size()) {
      text.resize(static_cast<size_t>(length));
      return true;
    }
    text.resize(text.size() * 2);  // It may have been cut short.
  }
}

/// The length of the folder part of a path, with its final separator; 0 for a name alone.
size_t FolderLength(const std::string& path) {
  const size_t separator = path.rfind('/');
  return separator == std::string::npos ? 0 : separator + 1;
}

/// Mixes the bits of a number well enough to stand for an unforeseeable one.
uint64_t Mixed(uint64_t value) noexcept {
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EB;
  return value ^ (value >> 31);
}

/// What came of one try for a lock.
enum class LockTry {
  Taken,
  Held,  ///< By another process or another open of the file.
  None,  ///< None to be had on this file system, or none left in the kernel.
};

/// A lock of the whole file, as `flock` takes, which belongs to the open file and goes when it is closed.
LockTry TryLockWholeFile(int descriptor) noexcept {
  int result = 0;
  while ((result = flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result == 0) return LockTry::Taken;
  return errno == EWOULDBLOCK ? LockTry::Held : LockTry::None;
}

/// A write lock on all records of the file, however long it grows, as `fcntl` takes.
LockTry TryLockRecords(int descriptor) noexcept {
  struct flock records {};
  records.l_type = F_WRLCK;
  records.l_whence = SEEK_SET;
  const auto take = [&](int command) {
    int result = 0;
    while ((result = fcntl(descriptor, command, &records)) != 0 && errno == EINTR) {
    }
    return result == 0;
  };
#ifdef F_OFD_SETLK
  // One of the open file, which goes when it is closed. A lock of the process would go as soon as the process closed
  // any descriptor of the file, and no other open in the process would see it.
  bool taken = take(F_OFD_SETLK);
  if (!taken && errno == EINVAL) taken = take(F_SETLK);  // A kernel from before such locks.
#else
  const bool taken = take(F_SETLK);
#endif
  if (taken) return LockTry::Taken;
  return errno == EAGAIN || errno == EACCES ? LockTry::Held : LockTry::None;
}

}  // namespace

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
  // With the effective ids, as a write would be judged: root may write a file that has no write permission.
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? PathKind::File : PathKind::UnwritableFile;
}

// Link by link rather than through realpath, which cannot follow a link to a file that does not exist yet.
std::optional<std::string> FinalPath(const std::string& path) {
  std::optional<std::string> final_path;
  int error = 0;
  {
    std::string current = path;
    std::string target;
    for (int followed = 0;; ++followed) {
      struct stat status {};
      // What cannot be looked at is left for the calls that use the path to report.
      if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        final_path = std::move(current);
        break;
      }
      if (followed == kMaxLinksFollowed) {
        error = ELOOP;
        break;
      }
      if (!ReadLink(current, target)) {
        error = errno;
        break;
      }
      // A relative link is read from its own folder.
      if (target.starts_with('/')) {
        current = target;
      } else {
        current.erase(FolderLength(current)).append(target);
      }
    }
  }
  errno = error;  // Freeing the strings runs the host's allocator, which may have changed it.
  return final_path;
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

uint64_t RandomNumber() noexcept {
  uint64_t number = 0;
  if (getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) return number;
  // Early in the boot, or in a sandbox without the call: the time, the process and a count are unlikely to recur.
  static std::atomic<uint64_t> calls = 0;
  const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return Mixed(now ^ Mixed(static_cast<uint64_t>(getpid()) ^ Mixed(++calls)));
}

bool SyncFile(std::FILE* file) noexcept { return fsync(fileno(file)) == 0; }

bool ReserveFileSpace(std::FILE* file, int64_t size) noexcept {
  if (size <= 0) return true;
  const int error = posix_fallocate(fileno(file), 0, size);
  // Some file systems cannot reserve room; there a full medium shows only when the bytes are written.
  if (error == 0 || error == EOPNOTSUPP || error == EINVAL) return true;
  errno = error;
  return false;
}

bool LockFile(std::FILE* file, std::chrono::milliseconds patience) noexcept {
  const int error = errno;
  const int descriptor = fileno(file);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // Programs take either kind, and on Linux neither sees the other, so both are taken. Both go when the file is
  // closed, which is how an export lets go of them. The lock of the whole file is taken first, in every export, so
  // that no two exports each hold one that the other waits for.
  LockTry whole_file = LockTry::Held;
  LockTry records = LockTry::Held;
  for (;;) {
    if (whole_file == LockTry::Held) whole_file = TryLockWholeFile(descriptor);
    if (whole_file != LockTry::Held && records == LockTry::Held) records = TryLockRecords(descriptor);
    if (whole_file != LockTry::Held && records != LockTry::Held) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      if (whole_file == LockTry::Taken) flock(descriptor, LOCK_UN);  // Nothing is held after a false.
      errno = EWOULDBLOCK;
      return false;
    }
    const timespec pause = {.tv_sec = 0, .tv_nsec = kLockRetryPause.count()};
    nanosleep(&pause, nullptr);  // Cut short by a signal, it only tries again sooner.
  }
  errno = error;
  return true;
}

bool RenameOnto(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

void SyncFolder(const std::string& folder) noexcept {
  const int error = errno;
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    fsync(descriptor);
    close(descriptor);
  }
  errno = error;
}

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
