#include <sched.h>
#include <sys/types.h>
#include <unistd.h>

#include <clocale>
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
