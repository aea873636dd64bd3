/*
 * Keeps a package's files in memory for tests, with a hook that can make a file call fail. An open
 * file holds a position and a reference to its entry in the map, so handles on one path share the
 * bytes. The bytes sit in pages that exist only once something other than zero was written to
 * them.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "package/zip/file_system.h"

namespace test {

/// A file's bytes, of which runs of zeros take no room, so that gigabytes fit.
class SparseBytes {
 public:
  uint64_t Size() const { return size_; }

  // Pages wholly past the new end go, and the rest of the page it falls in is cleared, so that
  // growing again shows zeros. For 20000 bytes page 1 stays and is cleared from 3616 on. Growing
  // adds no page.
  void Resize(uint64_t size) {
    pages_.erase(pages_.lower_bound((size + kPageSize - 1) / kPageSize), pages_.end());
    if (const auto last = pages_.find(size / kPageSize); last != pages_.end()) {
      std::fill(last->second.begin() + static_cast<ptrdiff_t>(size % kPageSize), last->second.end(), '\0');
    }
    size_ = size;
  }

  void Write(uint64_t offset, std::string_view bytes) {
    static const std::string kZeros(kPageSize, '\0');
    while (!bytes.empty()) {
      const std::string_view part = bytes.substr(0, kPageSize - offset % kPageSize);
      // Zeros need no page of their own, but must overwrite one that is there.
      if (!kZeros.starts_with(part) || pages_.contains(offset / kPageSize)) {
        part.copy(&pages_.try_emplace(offset / kPageSize, kZeros).first->second[offset % kPageSize], part.size());
      }
      bytes.remove_prefix(part.size());
      offset += part.size();
      // Counts skipped zeros too, which have no page to show for them.
      size_ = std::max(size_, offset);
    }
  }

  std::string Read(uint64_t offset = 0, uint64_t count = UINT64_MAX) const {
    // An offset past the end gives an empty string. Pages that do not exist leave the zeros that
    // the string starts with.
    std::string bytes(std::min(count, size_ - std::min(offset, size_)), '\0');
    for (size_t done = 0; done < bytes.size();) {
      const uint64_t at = offset + done;
      const size_t part = std::min(bytes.size() - done, kPageSize - at % kPageSize);
      const auto page = pages_.find(at / kPageSize);
      if (page != pages_.end()) page->second.copy(&bytes[done], part, at % kPageSize);
      done += part;
    }
    return bytes;
  }

 private:
  static constexpr uint64_t kPageSize = 16384;

  std::map<uint64_t, std::string> pages_;
  uint64_t size_ = 0;
};

/// Files in memory, whose calls can be made to fail.
class MemoryFileSystem final : public vantle::pkg::IPkgFileSystem {
 public:
  std::map<std::string, SparseBytes> files;
  /// Runs before every file call, and may throw.
  std::function<void()> before_call = [] {};
  int temporary_files_made = 0;

  std::shared_ptr<vantle::pkg::IPkgFSFile> OpenFile(const std::string& path, vantle::pkg::OpenMode mode) override {
    // Comes before the file is emptied, so a call made to fail changes nothing.
    before_call();
    if ((mode & vantle::pkg::kCreate) != 0) files[path].Resize(0);
    return std::make_shared<File>(*this, path, mode);
  }

  std::shared_ptr<vantle::pkg::IPkgFSFile> CreateTempFile() override {
    return OpenFile("temporary " + std::to_string(++temporary_files_made),
                    vantle::pkg::kRead | vantle::pkg::kWrite | vantle::pkg::kCreate);
  }

  std::shared_ptr<vantle::pkg::IPkgFSFile> CreateFileBeside(const std::string& path) override {
    std::string name;
    // Takes the lowest free number: with a~1 present, a gets a~2.
    for (int n = 1; name.empty() || files.contains(name); ++n) name = path + "~" + std::to_string(n);
    return OpenFile(name, vantle::pkg::kRead | vantle::pkg::kWrite | vantle::pkg::kCreate);
  }

  void Replace(const std::string& from, const std::string& to) override {
    before_call();
    // Throws if the source is missing, before anything has changed. Moving the bytes out before
    // the erase also lets both paths be the same.
    SparseBytes moved = std::move(files.at(from));
    files.erase(from);
    files[to] = std::move(moved);
  }

  void Remove(const std::string& path) override {
    before_call();
    files.erase(path);
  }

 private:
  class File final : public vantle::pkg::IPkgFSFile {
   public:
    // Opening a path that is not there adds an empty file. The reference stays valid while other
    // files come and go, but ends when Remove or Replace erases this entry; Close does not use it.
    File(MemoryFileSystem& owner, const std::string& path, vantle::pkg::OpenMode mode)
        : IPkgFSFile(owner, path, mode), owner_(owner), bytes_(owner.files[path]) {}

    void Close() override { owner_.before_call(); }
    void Flush() override { owner_.before_call(); }
    size_t Read(std::span<char> buffer) override {
      owner_.before_call();
      // At or past the end this copies nothing and returns 0.
      const size_t count = bytes_.Read(position_, buffer.size()).copy(buffer.data(), buffer.size());
      position_ += count;
      return count;
    }
    void Write(std::string_view bytes) override {
      owner_.before_call();
      bytes_.Write(position_, bytes);
      position_ += bytes.size();
    }
    void Seek(int64_t offset, vantle::pkg::SeekOrigin origin) override {
      owner_.before_call();
      if (origin == vantle::pkg::SeekOrigin::Start) position_ = 0;
      if (origin == vantle::pkg::SeekOrigin::End) position_ = bytes_.Size();
      // Any other origin counts from the current position. A negative offset wraps around in the
      // unsigned sum and so subtracts: -3 from 10 gives 7.
      position_ += offset;
    }
    uint64_t Tell() override {
      owner_.before_call();
      return position_;
    }
    void Truncate(uint64_t size) override {
      owner_.before_call();
      // The position stays, even past the new end; a write there leaves zeros in between.
      bytes_.Resize(size);
    }

   private:
    MemoryFileSystem& owner_;
    SparseBytes& bytes_;
    uint64_t position_ = 0;
  };
};

}  // namespace test
