#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

/// The operating-system calls that the standard library does not cover. Each system has one source file.
/// All may be called from any thread. A file call that fails leaves its reason in `errno`.
namespace vantle::platform {

/// Tells the processor that this thread is waiting in a spin loop.
void PauseProcessor() noexcept;

/// Offers the rest of this thread's time slice to another thread.
void YieldThread() noexcept;

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// Whether a UTF-8 path can be put into the system's own encoding. Always true where file names are plain bytes.
bool CanEncodePath(const std::string& path) noexcept;

/// Opens a UTF-8 path with an `fopen` mode, leaving others free to read and write the file. Null on failure.
FileHandle OpenFile(const std::string& path, const char* mode);

/// Opens an empty binary file for reading and writing that vanishes when it is closed. Null on failure.
FileHandle OpenTemporaryFile();

/// `fseek` with 64 bits. False on failure.
bool SeekFile(std::FILE* file, int64_t offset, int origin) noexcept;

/// `ftell` with 64 bits. Negative on failure.
int64_t TellFile(std::FILE* file) noexcept;

/// Cuts or extends a file that has been flushed. False on failure.
bool TruncateFile(std::FILE* file, int64_t size) noexcept;

/// The calendar time in the local time zone, or nothing when the system cannot express it.
std::optional<std::tm> LocalTime(std::time_t time) noexcept;

/// The C runtime's text for an `errno` value, as in the C locale.
std::string ErrorText(int error);

}  // namespace vantle::platform
