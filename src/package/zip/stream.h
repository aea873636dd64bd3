#pragma once

#include <istream>
#include <memory>

#include "package/zip/data_reader.h"
#include "package/zip/data_writer.h"

namespace vantle::pkg::zip {

class ZipPkgFile;
class ZipPkgStreamBuf;

/// Reads or writes the content of one file entry, in the classic locale. Failures are thrown, not only noted in the
/// stream's state. A seek must stay within the content; a stream that deflates can tell its position but not move.
class ZipPkgStream final : public std::iostream {
 public:
  /// Streams are made by `ZipPkgFile::OpenStream`.
  ZipPkgStream(std::shared_ptr<ZipPkgFile> file, DataSource source);
  ZipPkgStream(std::shared_ptr<ZipPkgFile> file, std::unique_ptr<DataWriter> writer);
  /// Closes the stream and reports nothing.
  ~ZipPkgStream() override;

  /// Finishes what was written. Whether or not that succeeds, the stream is closed and bad afterwards.
  void Close();

  const std::shared_ptr<ZipPkgFile>& GetFile() const { return file_; }
  bool IsWriting() const { return writer_ != nullptr; }

 private:
  class ReadBuffer;

  void Attach(std::unique_ptr<ZipPkgStreamBuf> buffer, iostate thrown_states);

  std::shared_ptr<ZipPkgFile> file_;
  std::unique_ptr<DataWriter> writer_;
  std::unique_ptr<ZipPkgStreamBuf> buffer_;  ///< Null once closed.
};

}  // namespace vantle::pkg::zip
