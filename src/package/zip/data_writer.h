#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "package/zip/codec.h"
#include "package/zip/file_system.h"
#include "package/zip/records.h"

namespace vantle::pkg::zip {

/// Writes content, stored or deflated, from an offset of a file on. It positions the file for every write, so that
/// readers can share it. By itself it fills temporary files.
class DataWriter {
 public:
  DataWriter(std::shared_ptr<IPkgFSFile> file, uint64_t offset, bool deflate);
  virtual ~DataWriter() = default;

  /// Once a write has failed, all later ones and `Finish` fail too: the content has a hole.
  void Write(std::string_view bytes);
  /// Moves within what has been written, so as to write over it.
  void Seek(uint64_t position);
  /// Ends the content. Call it once.
  void Finish();

  uint64_t Position() const { return position_; }
  uint64_t Size() const { return size_; }

 protected:
  virtual void BeforeWrite(std::string_view /*bytes*/) {}
  virtual void BeforeSeek() {}
  virtual void AfterFinish(uint64_t /*stored_size*/) { file_->Flush(); }

  const std::shared_ptr<IPkgFSFile>& File() const { return file_; }

 private:
  void WriteStored(std::string_view bytes);

  std::shared_ptr<IPkgFSFile> file_;
  uint64_t offset_;
  uint64_t position_ = 0;
  uint64_t size_ = 0;
  uint64_t stored_position_ = 0;
  bool failed_ = false;
  std::optional<Deflater> deflater_;
};

/// Writes one entry into an archive: its local header, its data, and then the header again with the CRC-32 and the
/// sizes, which it also puts into the record.
class EntryWriter final : public DataWriter {
 public:
  /// The record gives the place, and its sizes decide whether the header has room for 64-bit ones. With `raw` the
  /// bytes are already what the record describes, and pass unchanged.
  EntryWriter(std::shared_ptr<IPkgFSFile> file, std::shared_ptr<ZpCentralDirEntry> record, bool raw);

 private:
  void BeforeWrite(std::string_view bytes) override;
  void BeforeSeek() override;
  void AfterFinish(uint64_t stored_size) override;
  void WriteLocalHeader();

  std::shared_ptr<ZpCentralDirEntry> record_;
  bool raw_;
  bool zip64_;
  bool sought_ = false;
};

}  // namespace vantle::pkg::zip
