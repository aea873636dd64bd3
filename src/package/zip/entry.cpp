/*
 * Decides where an entry's content is read from and where new content goes. A write goes straight
 * into the package's output under a new record if the package allows it, and otherwise into a
 * temporary file that is queued with the package. Reads prefer that temporary file, then an
 * inflated copy, then the package file itself. Writing or creating an entry also clears its
 * removed and dropped marks, so it counts as a member again.
 */
#include "package/zip/entry.h"

#include <ctime>
#include <utility>

#include "package/zip/data_writer.h"
#include "package/zip/exception.h"
#include "package/zip/names.h"
#include "package/zip/package.h"
#include "package/zip/stream.h"

namespace vantle::pkg::zip {

uint16_t CheckCompressionMethod(uint32_t method) {
  if (method != kStored && method != kDeflated) {
    throw PackageException("Illegal compression method: " + std::to_string(method));
  }
  return static_cast<uint16_t>(method);
}

ZipPkgEntry::ZipPkgEntry(ZipPackage& package, std::string name) : package_(package), name_(std::move(name)) {
  if (name_.empty()) throw PackageException("name is empty");
  CheckNameLength(name_);
}

std::shared_ptr<ZipPkgFile> ZipPkgEntry::AsFile() {
  if (GetType() != EntryType::File) throw PackageException(kNotAFile);
  // The pointer shares ownership of the package but points at the entry, so the package must
  // itself be held by a `shared_ptr`. The cast fits because each subclass's constructor insists on
  // the matching name ending.
  return {package_.shared_from_this(), static_cast<ZipPkgFile*>(this)};
}

std::shared_ptr<ZipPkgDirectory> ZipPkgEntry::AsDirectory() {
  if (GetType() != EntryType::Directory) throw PackageException(kNotADirectory);
  return {package_.shared_from_this(), static_cast<ZipPkgDirectory*>(this)};
}

DataSource ZipPkgEntry::GetSource(bool raw) const {
  const std::shared_ptr<IPkgFSFile>& file = package_.File();
  if (temporary_ && !raw) return DataSource::WholeFile(temporary_);
  // This comes after the temporary file, which can be read even if the package file cannot.
  if ((file->GetMode() & kRead) == 0) throw PackageException("Package only open for write");
  if (!recorded_) throw PackageException(kEntryNotFound);
  if (inflated_ && !raw) return DataSource::WholeFile(inflated_);

  const ZpCentralDirEntry& record = *recorded_;
  const uint64_t offset = record.data_offset ? *record.data_offset : ReadDataOffset(*file, record);
  // No CRC-32 goes with raw bytes, because the recorded one is that of the inflated content.
  if (raw) return DataSource::Plain(file, offset, record.compressed_size);
  return {file, offset, record.compressed_size, record.size, record.method != kStored, record.crc32};
}

void ZipPkgEntry::SetRecorded(std::shared_ptr<ZpCentralDirEntry> record) noexcept {
  // Taking the same record again must keep the announced values and the inflated copy, which a
  // different record replaces or discards.
  if (record == recorded_) return;
  recorded_ = std::move(record);
  announced_size_ = recorded_ ? recorded_->size : 0;
  announced_crc32_ = recorded_ ? recorded_->crc32 : 0;
  inflated_.reset();
}

ZpCentralDirEntry ZipPkgEntry::MakeRecord(uint64_t header_offset, bool raw) const {
  ZpCentralDirEntry record;
  // Raw bytes must keep the method and flags they were made with, so the old record is the
  // starting point.
  if (raw && recorded_) {
    record = *recorded_;
  } else {
    record.method = GetType() == EntryType::File ? method_ : kStored;
    record.flags =
        (record.method == kDeflated ? kFlagMaximumCompression : 0) | (IsUtf8BeyondAscii(name_) ? kFlagUtf8Name : 0);
    record.date_time = DosDateTime(std::time(nullptr));
    // The real compressed size is not known yet. With the announced size here, `EntryWriter` can
    // choose the header's layout before any data are written.
    record.compressed_size = announced_size_;
  }
  record.name = name_;
  record.size = announced_size_;
  // A raw write cannot work out the CRC-32 of the inflated content, so it uses the announced one;
  // otherwise `EntryWriter` adds it up from 0.
  record.crc32 = raw ? announced_crc32_ : 0;
  record.header_offset = record.end_limit = header_offset;
  // A copied offset would still point at the old data.
  record.data_offset.reset();
  return record;
}

ZipPkgFile::ZipPkgFile(ZipPackage& package, std::string name) : ZipPkgEntry(package, std::move(name)) {
  if (GetType() != EntryType::File) throw PackageException(kNameEndsInSlash);
}

std::unique_ptr<ZipPkgStream> ZipPkgFile::OpenStream(OpenMode mode, bool raw) {
  // Other mode bits are ignored; asking for both directions, or for neither, throws.
  switch (mode & (kRead | kWrite)) {
    case kRead: return std::make_unique<ZipPkgStream>(AsFile(), GetSource(raw));
    case kWrite: return OpenWriteStream(raw);
    case kRead | kWrite: throw PackageException(kUnimplemented);
    default: throw PackageException("Illegal mode");
  }
}

std::unique_ptr<ZipPkgStream> ZipPkgFile::OpenWriteStream(bool raw) {
  std::unique_ptr<ZipPkgStream> stream;
  if (package_.CanWriteDirectly()) {
    const auto record = package_.NextRecord(*this, raw);
    stream = std::make_unique<ZipPkgStream>(AsFile(), std::make_unique<EntryWriter>(package_.output_, record, raw));
    // Listed only now, so that the entry keeps its earlier content if the stream cannot be made.
    package_.List(*this, record);
    package_.direct_stream_ = stream.get();
    package_.Unqueue(*this);
    // The new stream replaces whatever was waiting in a temporary file.
    temporary_.reset();
  } else {
    const auto file = temporary_ ? temporary_ : package_.File()->GetFileSystem().CreateTempFile();
    stream = std::make_unique<ZipPkgStream>(AsFile(), std::make_unique<DataWriter>(file, 0, /*deflate=*/false));
    package_.Queue(*this);
    // An existing temporary file is emptied only once the stream is made and the entry queued, so
    // a failure before that keeps its content. A newly created one needs no truncation, as
    // `temporary_` was null.
    if (std::exchange(temporary_, file)) file->Truncate(0);
  }
  removed_ = dropped_ = false;
  return stream;
}

std::string ZipPkgFile::ResolveReference(std::string_view reference) const {
  return pkg::ResolveReference(name_, reference);
}

DataSource ZipPkgFile::Inflate(const DataSource& source) {
  // A stream that was opened before a commit may be reading what is no longer the entry's content.
  const bool is_recorded = recorded_ && source.file == package_.File() && source.offset == recorded_->data_offset;
  if (is_recorded && inflated_) return DataSource::WholeFile(inflated_);

  const auto file = package_.File()->GetFileSystem().CreateTempFile();
  DataReader(source).ReadAll([&](std::string_view block) { file->Write(block); });
  file->Flush();
  // The copy is remembered only when complete, so a read that throws halfway leaves no partial
  // content for later callers.
  if (is_recorded) inflated_ = file;
  return DataSource::WholeFile(file);
}

ZipPkgDirectory::ZipPkgDirectory(ZipPackage& package, std::string name) : ZipPkgEntry(package, std::move(name)) {
  if (GetType() != EntryType::Directory) throw PackageException("directory must end in \"/\"");
}

void ZipPkgDirectory::Create() {
  // A removed directory may be created again, even though its old record is still there.
  const bool exists = !removed_ && (NewestRecord() != nullptr || queued_);
  if (exists || name_ == kRootName) throw PackageException("directory exists");
  package_.Queue(*this);
  removed_ = dropped_ = false;
  // If the package cannot be written directly now, the directory just stays queued.
  if (package_.CanWriteDirectly()) package_.WriteQueuedContent(*this);
}

}  // namespace vantle::pkg::zip
