// Opening and closing a package, and finding its entries. Writing is in package_writing.cpp.

#include "package/zip/package.h"

#include <exception>
#include <utility>

#include "package/zip/exception.h"
#include "package/zip/names.h"
#include "package/zip/stream.h"

namespace vantle::pkg::zip {
namespace {

constexpr std::string_view kMimeTypeName = "mimetype";
/// Far more than any media type needs; it keeps a hostile archive from inflating into memory.
constexpr uint64_t kMaxMimeTypeSize = 65536;

}  // namespace

// `file` must not be null. By the time the path and mode are read the parameter has been moved
// from, so both come through `file_`.
ZipPackage::ZipPackage(std::shared_ptr<IPkgFSFile> file)
    : file_(std::move(file)), path_(file_->GetFileName().path), open_mode_(file_->GetMode()) {
  // The root goes in before any record, since `GetRootDirectory` looks it up with `at` and relies
  // on finding it.
  Add(std::string(kRootName), EntryType::Directory);
  // Read (1) and read with write (1 | 2) load the records. With `kCreate` (1 | 2 | 16) the masked
  // value is 17, not 1, so the package starts with the root alone.
  if ((open_mode_ & (kRead | kCreate)) == kRead) ReadDirectory();
}

void ZipPackage::ReadDirectory() {
  if (!HasZipSignature(*file_)) throw PackageException("Not a Zip file");
  for (std::shared_ptr<ZpCentralDirEntry>& record : ReadCentralDirectory(*file_)) {
    std::string name = NormalizeEntryName(record->name);
    // Names are compared after normalising, so "a//b" and "a/b" count as one.
    if (Find(name) != nullptr) continue;  // Of two records with one name, the first counts.
    const EntryType type = name.ends_with('/') ? EntryType::Directory : EntryType::File;
    // Keeps the order of the central directory, on which `CanBeFirst` depends. The pointers stay
    // good because the map owns each entry through a `unique_ptr`.
    recorded_.push_back(&Add(std::move(name), type, std::move(record)));
  }
}

const std::shared_ptr<IPkgFSFile>& ZipPackage::File() const {
  if (!file_) throw PackageException(kIllegalState);
  return file_;
}

// A dropped entry stays in the map but counts as missing here. A removed one is still returned, so
// callers that care must test `removed_` themselves, as `GetEntryType` does.
ZipPkgEntry* ZipPackage::Find(std::string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() || found->second->dropped_ ? nullptr : found->second.get();
}

ZipPkgEntry& ZipPackage::Add(std::string name, EntryType type, std::shared_ptr<ZpCentralDirEntry> record) {
  std::unique_ptr<ZipPkgEntry> made;
  if (type == EntryType::File) {
    made = std::make_unique<ZipPkgFile>(*this, std::move(name));
  } else {
    made = std::make_unique<ZipPkgDirectory>(*this, std::move(name));
  }
  // The key is a view of the name inside the entry, so it lives as long as the entry that the map
  // holds.
  const std::string_view key = made->GetName();
  // When a dropped entry still holds this name, `try_emplace` keeps it and leaves `made` to be
  // destroyed. The old object is then reset below and used again, so pointers to it remain valid.
  ZipPkgEntry& entry = *entries_.try_emplace(key, std::move(made)).first->second;
  if (type == EntryType::File && record) {
    entry.method_ = record->method == kStored ? kStored : kDeflated;
  } else if (type == EntryType::File) {
    entry.method_ = default_method_;
    // Only a file without a record is queued; directories and recorded entries are not.
    Queue(entry);
  }
  entry.SetRecorded(std::move(record));
  entry.removed_ = entry.dropped_ = false;
  return entry;
}

// The data's place depends on lengths in the local header, which may differ from those in the
// central directory. It is read on first use and kept in the record, so opening a package needs no
// seek to each entry.
void ZipPackage::ReadLocalHeader(ZipPkgEntry& entry) {
  if (entry.recorded_ && !entry.recorded_->data_offset) {
    entry.recorded_->data_offset = ReadDataOffset(*File(), *entry.recorded_);
  }
}

EntryType ZipPackage::GetEntryType(std::string_view name) const {
  const ZipPkgEntry* entry = Find(NormalizeEntryName(name));
  return entry == nullptr || entry->removed_ ? EntryType::None : entry->GetType();
}

EntryType ZipPackage::GetEntryType(std::string_view name, const ZipPkgEntry& base) const {
  return GetEntryType(JoinNames(base.GetName(), name));
}

std::shared_ptr<ZipPkgFile> ZipPackage::GetFile(std::string_view name, bool must_exist) {
  std::string normalized = NormalizeEntryName(name);
  if (ZipPkgEntry* entry = Find(normalized)) {
    std::shared_ptr<ZipPkgFile> file = entry->AsFile();
    ReadLocalHeader(*file);
    return file;
  }
  if (must_exist) throw PackageException(kEntryNotFound);
  return Add(std::move(normalized), EntryType::File).AsFile();
}

std::shared_ptr<ZipPkgFile> ZipPackage::GetFile(std::string_view name, const ZipPkgEntry& base, bool must_exist) {
  return GetFile(JoinNames(base.GetName(), name), must_exist);
}

std::shared_ptr<ZipPkgDirectory> ZipPackage::GetDirectory(std::string_view name, bool must_exist) {
  const std::string normalized = NormalizeEntryName(name);
  // Directories are keyed with a final slash, so "a/b" is looked up as "a/b/".
  std::string with_slash = normalized.ends_with('/') ? normalized : normalized + '/';
  if (ZipPkgEntry* entry = Find(with_slash)) {
    ReadLocalHeader(*entry);
    return entry->AsDirectory();
  }
  // A file "a" and a directory "a/" have different keys, so the map alone would let both exist.
  if (GetEntryType(normalized) == EntryType::File) throw PackageException(kNotADirectory);
  if (must_exist) throw PackageException(kEntryNotFound);
  return Add(std::move(with_slash), EntryType::Directory).AsDirectory();
}

std::shared_ptr<ZipPkgDirectory> ZipPackage::GetDirectory(std::string_view name, const ZipPkgEntry& base,
                                                          bool must_exist) {
  return GetDirectory(JoinNames(base.GetName(), name), must_exist);
}

std::shared_ptr<ZipPkgDirectory> ZipPackage::GetRootDirectory() { return entries_.at(kRootName)->AsDirectory(); }

ZipPackage::EntryIterator ZipPackage::GetEntryIterator(std::string_view filter) {
  if (!filter.empty()) throw PackageException(kUnimplemented);
  return EntryIterator(shared_from_this());
}

ZipPackage::EntryIterator::EntryIterator(std::shared_ptr<ZipPackage> package)
    : package_(std::move(package)), next_(package_->entries_.begin()) {}

std::shared_ptr<ZipPkgEntry> ZipPackage::EntryIterator::Next() {
  while (next_ != package_->entries_.end()) {
    // Steps on before the header is read, so when that throws, the next call goes on with the
    // following entry.
    ZipPkgEntry& entry = *(next_++)->second;
    if (entry.dropped_ || entry.removed_ || entry.GetName() == kRootName) continue;
    package_->ReadLocalHeader(entry);
    // Shares ownership of the package while pointing at the entry, so a caller's entry keeps the
    // whole package alive.
    return {package_, &entry};
  }
  return nullptr;
}

// Recorded entries count before queued ones, and the first that is not removed decides. With "a"
// removed and "mimetype" next in `recorded_`, the answer for "mimetype" is true; with "a" still
// there it is false. A package without such entries takes any name.
bool ZipPackage::CanBeFirst(std::string_view name) const {
  // Nothing can get in front of what the output already holds.
  if (writing_ && !listings_.empty()) return false;
  for (const ZipPkgEntry* entry : recorded_) {
    if (!entry->removed_) return entry->GetName() == name;
  }
  for (const ZipPkgEntry* entry : queue_) {
    if (!entry->removed_) return entry->GetName() == name;
  }
  return true;
}

void ZipPackage::SetMimeType(std::string_view type) {
  // Tested before `GetFile`, which would queue a new entry, so a refusal leaves the package as it
  // was.
  if (!CanBeFirst(kMimeTypeName)) throw PackageException(kIllegalState);
  const auto file = GetFile(kMimeTypeName, /*must_exist=*/false);
  // Formats such as EPUB want this entry first and uncompressed, so that the type can be read at a
  // fixed place in the archive.
  file->SetCompressionMethod(kStored);
  const auto stream = file->OpenStream(kWrite);
  stream->write(type.data(), std::ssize(type));
  stream->Close();
}

std::string ZipPackage::GetMimeType() {
  if (GetEntryType(kMimeTypeName) != EntryType::File) return {};
  DataReader reader(GetFile(kMimeTypeName, /*must_exist=*/true)->GetSource(/*raw=*/false));
  // Tested before the string is allocated, since the size may come from the archive. A size of
  // 65536 still passes; 65537 throws.
  if (reader.Source().size > kMaxMimeTypeSize) throw PackageException("file size too big");
  std::string type(reader.Source().size, '\0');
  reader.Read(type);
  return type;
}

// The loop in `Close` ends only because each closed stream is taken out of the set here.
void ZipPackage::StreamClosed(ZipPkgStream& stream) noexcept {
  streams_.erase(&stream);
  if (direct_stream_ == &stream) direct_stream_ = nullptr;
}

// Carries on after a failure so that every stream and file gets its turn, then rethrows the first
// exception once all state is released.
void ZipPackage::Close() {
  std::exception_ptr first_failure;
  const auto close = [&](auto& closable) {
    try {
      closable.Close();
    } catch (...) {
      if (!first_failure) first_failure = std::current_exception();
    }
  };
  while (!streams_.empty()) close(**streams_.begin());
  // The output may be the package's own file, which is then closed once, by the next line.
  if (output_ && output_ != file_) close(*output_);
  if (file_) close(*file_);

  ForgetOutput();
  // From here on `File` throws `kIllegalState`.
  file_.reset();
  for (const auto& [name, entry] : entries_) {
    // The entries themselves stay, as callers may still hold pointers to them; only their data is
    // let go.
    entry->temporary_.reset();
    entry->inflated_.reset();
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

}  // namespace vantle::pkg::zip
