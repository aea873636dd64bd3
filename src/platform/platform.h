#pragma once

#include <chrono>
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

/// What a path leads to, seen by a program that would replace it.
enum class PathKind { Missing, File, UnwritableFile, Directory, Other };
/// For `UnwritableFile`, `errno` says why: this process's own right to write the file decides, whoever owns it.
PathKind KindOf(const std::string& path);

/// The path of the file that `path` leads to through symbolic links, whether that file exists or not; `path` itself
/// when it is no link. Nothing on failure, with `errno` set: `ELOOP` when the links go round or are too many.
std::optional<std::string> FinalPath(const std::string& path);

/// Creates a file at a UTF-8 path that must not exist yet, and opens it for reading and writing. It gets the
/// permissions of the file at `like` when there is one, else those of any new file. Null on failure; `EEXIST` when
/// the path is taken.
FileHandle CreateNewFile(const std::string& path, const std::string& like);

/// A number that nobody can foresee, for names that no other process may be choosing.
uint64_t RandomNumber() noexcept;

/// Puts what was written into a flushed file onto its medium. False on failure.
bool SyncFile(std::FILE* file) noexcept;

/// Makes sure that a flushed file has room for `size` bytes on its medium, so that writing them cannot fail for want
/// of space. It may grow the file, with zeros. False on failure; true where the system cannot tell beforehand.
bool ReserveFileSpace(std::FILE* file, int64_t size) noexcept;

/// Takes the locks of an open file, one of the whole file and one of all its records where the system has both kinds,
/// which are held until the file is closed, waiting up to `patience` while another process or another open of the file
/// holds either. Other programs may ignore the locks. False, with `EWOULDBLOCK` and no lock held, when one is still
/// held by another at the end of the wait. Where the system has no lock of a kind to give, it goes on without one.
bool LockFile(std::FILE* file, std::chrono::milliseconds patience) noexcept;

/// Gives the closed file at `from` the path `to` in one step, replacing any file there: whoever opens `to` finds one
/// or the other whole. `from` must be in the folder of `to`. False on failure: `EBUSY` or `EXDEV` where the system
/// cannot replace `to` this way, as when it is a mount point.
bool RenameOnto(const std::string& from, const std::string& to);

/// Puts the names in a folder (given with its final separator, or empty for the current one) onto the medium, so that
/// a file renamed there keeps its new name after a crash. Does its best, and reports nothing.
void SyncFolder(const std::string& folder) noexcept;

/// False on failure.
bool RemoveFile(const std::string& path);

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
