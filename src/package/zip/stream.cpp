/*
 * Gives a file entry's data the form of a standard iostream. A stream is built for reading from a
 * `DataSource` or for writing from a `DataWriter`, and sets the matching buffer under itself; a
 * common base turns both kinds of seek into one absolute target. Opening registers the stream with
 * its package, which can thus close it, and closing takes it out again and finishes the writer.
 */
#include "package/zip/stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <locale>
#include <utility>

#include "package/zip/entry.h"
#include "package/zip/exception.h"
#include "package/zip/package.h"

namespace vantle::pkg::zip {

/// The seeking that reading and writing have in common.
class ZipPkgStreamBuf : public std::streambuf {
 protected:
  virtual uint64_t Position() const = 0;
  virtual uint64_t Size() const = 0;
  /// Throws for a position beyond the size.
  virtual void MoveTo(uint64_t position) = 0;

  pos_type seekoff(off_type offset, std::ios::seekdir origin, std::ios::openmode /*which*/) final {
    // A target before the start wraps round to one beyond any size.
    const uint64_t target = Origin(origin) + static_cast<uint64_t>(offset);
    // Asking for the position is a seek by zero from the current one. Skipping the move then
    // spares the read buffer and its put-back bytes.
    if (target != Position()) MoveTo(target);
    return static_cast<off_type>(target);
  }

  pos_type seekpos(pos_type position, std::ios::openmode which) final {
    return seekoff(position, std::ios::beg, which);
  }

 private:
  uint64_t Origin(std::ios::seekdir origin) const {
    if (origin == std::ios::beg) return 0;
    if (origin == std::ios::cur) return Position();
    if (origin == std::ios::end) return Size();
    throw PackageException(kIllegalSeek);
  }
};

class ZipPkgStream::ReadBuffer final : public ZipPkgStreamBuf {
 public:
  ReadBuffer(ZipPkgFile& file, DataSource source)
      : file_(file), reader_(std::make_unique<DataReader>(std::move(source))) {}

 private:
  static constexpr size_t kPutBackSize = 4;

  // The reader is ahead by what is still unread in the get area: at 1000 with 300 bytes unread,
  // the position is 700.
  uint64_t Position() const override { return reader_->Position() - (egptr() - gptr()); }
  uint64_t Size() const override { return reader_->Source().size; }

  void MoveTo(uint64_t position) override {
    if (position > Size()) throw PackageException(kIllegalSeek);
    // Deflated data cannot be entered at an arbitrary byte, so the reader is replaced by one over
    // what `Inflate` returns.
    if (reader_->Source().deflated) reader_ = std::make_unique<DataReader>(file_.Inflate(reader_->Source()));
    reader_->Seek(position);
    // Empties the get area, so that the next read fetches from the new position.
    setg(nullptr, nullptr, nullptr);
  }

  int_type underflow() override {
    if (gptr() == egptr()) {
      char* const fresh = area_.data() + kPutBackSize;
      const size_t kept = std::min<size_t>(gptr() - eback(), kPutBackSize);
      // Keeps up to four consumed bytes in front of the new block for putting back. After a block
      // of two bytes, source and target can overlap, hence `memmove`.
      if (kept > 0) std::memmove(fresh - kept, gptr() - kept, kept);
      setg(fresh - kept, fresh, fresh);  // Holds if the read throws.
      setg(fresh - kept, fresh, fresh + reader_->Read({fresh, kBlockSize}));
    }
    return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
  }

  ZipPkgFile& file_;
  std::unique_ptr<DataReader> reader_;
  std::array<char, kPutBackSize + kBlockSize> area_{};
};

namespace {

/// Has no put area: zlib and the C runtime both buffer already.
class WriteBuffer final : public ZipPkgStreamBuf {
 public:
  explicit WriteBuffer(DataWriter& writer) : writer_(writer) {}

 private:
  uint64_t Position() const override { return writer_.Position(); }
  uint64_t Size() const override { return writer_.Size(); }
  void MoveTo(uint64_t position) override { writer_.Seek(position); }

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (count <= 0) return 0;
    writer_.Write({bytes, static_cast<size_t>(count)});
    return count;
  }

  int_type overflow(int_type value) override {
    // An eof value brings no character to write, and anything but eof reports success.
    if (traits_type::eq_int_type(value, traits_type::eof())) return traits_type::not_eof(value);
    const char byte = traits_type::to_char_type(value);
    writer_.Write({&byte, 1});
    return value;
  }

  DataWriter& writer_;
};

}  // namespace

ZipPkgStream::ZipPkgStream(std::shared_ptr<ZipPkgFile> file, DataSource source)
    : std::iostream(nullptr), file_(std::move(file)) {
  // With `badbit` alone, the end of the data sets its usual bits quietly, while an exception from
  // the buffer is passed on.
  Attach(std::make_unique<ReadBuffer>(*file_, std::move(source)), badbit);
}

ZipPkgStream::ZipPkgStream(std::shared_ptr<ZipPkgFile> file, std::unique_ptr<DataWriter> writer)
    : std::iostream(nullptr), file_(std::move(file)), writer_(std::move(writer)) {
  // Inserting a whole stream buffer turns an exception into failbit.
  Attach(std::make_unique<WriteBuffer>(*writer_), badbit | failbit);
}

ZipPkgStream::~ZipPkgStream() {
  try {
    Close();
  } catch (...) {
    // Whoever needs to know calls Close.
  }
}

void ZipPkgStream::Attach(std::unique_ptr<ZipPkgStreamBuf> buffer, iostate thrown_states) {
  buffer_ = std::move(buffer);
  // Setting a buffer clears the `badbit` that the null one left; with `exceptions` called first,
  // that bit would throw.
  rdbuf(buffer_.get());
  imbue(std::locale::classic());
  exceptions(thrown_states);
  file_->GetPackage().StreamOpened(*this);
}

void ZipPkgStream::Close() {
  if (!buffer_) return;
  // Comes before `Finish`, so the package no longer holds the stream even if finishing throws.
  file_->GetPackage().StreamClosed(*this);
  // Removing the buffer sets `badbit`, which would throw if exceptions were still on.
  exceptions(goodbit);
  rdbuf(nullptr);
  buffer_.reset();
  // The local variable destroys the writer even when `Finish` throws, and a second `Close` finds
  // nothing to do.
  if (const auto writer = std::move(writer_)) writer->Finish();
}

}  // namespace vantle::pkg::zip
