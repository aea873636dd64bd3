// A package between BeginWriting and Commit.

#include <utility>

#include "package/zip/data_writer.h"
#include "package/zip/exception.h"
#include "package/zip/names.h"
#include "package/zip/package.h"
#include "package/zip/stream.h"

namespace vantle::pkg::zip {

// After `EndWriting` the output is still held, so the next call starts over in that same file,
// even one opened by `BeginWritingTo`. Without one, the package's own file is the output.
void ZipPackage::BeginWriting() {
  if (writing_) throw PackageException(kIllegalState);
  StartOutput(output_ ? output_ : File());
}

void ZipPackage::BeginWritingTo(const PkgFSFileName& name, OpenMode mode) {
  IPkgFileSystem& file_system = name.file_system != nullptr ? *name.file_system : File()->GetFileSystem();
  // Opening the package's own file would empty it before its entries are copied.
  if (writing_ || file_system.MakeFileName(name.path) == File()->GetFileName()) throw PackageException(kIllegalState);
  StartOutput(file_system.OpenFile(name.path, mode));
}

// `BeginWritingTo` stays outside the try: it throws when a write is already under way, and
// forgetting the output then would discard that write. `StartOutput` cleans up after its own
// failures.
void ZipPackage::SaveAs(const PkgFSFileName& name, OpenMode mode) {
  BeginWritingTo(name, mode);
  try {
    Commit();
  } catch (...) {
    ForgetOutput();
    throw;
  }
}

// The parameter keeps its own hold on the file, since `ForgetOutput` resets `output_`, which may
// be the same one.
void ZipPackage::StartOutput(std::shared_ptr<IPkgFSFile> output) {
  CloseWriteStreams();
  ForgetOutput();
  output_ = std::move(output);
  writing_mode_ = output_->GetMode();
  try {
    for (ZipPkgEntry* entry : recorded_) {
      if (entry->removed_) continue;
      ReadLocalHeader(*entry);
      // Changed content is written at the recorded entry's turn, which keeps the directory's
      // order; `WriteQueue` then skips it.
      if (entry->queued_) {
        WriteQueuedContent(*entry);
      } else if (output_ == file_) {
        // In place the bytes are there already. Listing the old record writes nothing, and
        // `Commit` does not count it as written data.
        List(*entry, entry->recorded_);
      } else {
        WriteEntry(*entry, entry->GetSource(/*raw=*/true), /*raw=*/true);
      }
    }
    WriteQueue();
  } catch (...) {
    ForgetOutput();
    throw;
  }
  writing_ = true;
}

void ZipPackage::Commit() {
  if (!writing_) return;
  CloseWriteStreams();
  WriteQueue();

  std::vector<ZipPkgEntry*> entries;
  CentralDirectory directory;
  bool data_written = false;
  // An entry written twice has two listings, and only the one that matches `written_` goes into
  // the directory: A1, B, A2 becomes B, A2.
  for (const auto& [entry, record] : listings_) {
    data_written = data_written || record != entry->recorded_;
    if (entry->removed_ || record != entry->written_) continue;
    entries.push_back(entry);
    directory.push_back(record);
  }
  // A removal appends no data, so without this test a commit in place would leave the removed
  // entry in the directory.
  const bool removed_in_place = output_ == file_ && entries != recorded_;
  if (data_written || removed_in_place) {
    WriteCentralDirectory(*output_, directory);
    output_->Flush();
    // The path is copied here, where a failure can still throw; `AdoptOutput` itself must not fail
    // halfway.
    AdoptOutput(std::move(entries), output_->GetFileName().path);
  }
  ForgetOutput();
}

void ZipPackage::AdoptOutput(std::vector<ZipPkgEntry*> entries, std::string path) noexcept {
  file_ = output_;
  path_ = std::move(path);
  open_mode_ = writing_mode_;
  recorded_ = std::move(entries);
  for (const auto& [name, entry] : entries_) {
    Unqueue(*entry);
    entry->SetRecorded(entry->removed_ ? nullptr : entry->written_);
    if (entry->removed_ && name != kRootName) {
      entry->dropped_ = true;
      entry->temporary_.reset();
    }
  }
}

// Entries that are neither recorded nor queued existed only in the output, so they are dropped
// with it. `Commit` calls `AdoptOutput` first, which still needs `written_` and `output_`.
void ZipPackage::ForgetOutput() noexcept {
  for (const Listing& listing : listings_) {
    ZipPkgEntry& entry = *listing.entry;
    entry.written_.reset();
    entry.queued_content_written_ = false;
    if (!entry.recorded_ && !entry.queued_) entry.dropped_ = true;
  }
  listings_.clear();
  output_.reset();
  writing_ = false;
}

void ZipPackage::CloseWriteStreams() {
  for (auto next = streams_.begin(); next != streams_.end();) {
    ZipPkgStream& stream = **next++;  // Closing takes it out of the set.
    if (stream.IsWriting()) stream.Close();
  }
}

void ZipPackage::Queue(ZipPkgEntry& entry) {
  if (!file_) throw PackageException(kIllegalState);
  if (!entry.queued_) {
    entry.queued_ = queue_.insert(queue_.end(), &entry);
  } else if (entry.queued_content_written_) {
    // Content that changes after it was written goes to the back of the queue. `splice` keeps the
    // iterator in `queued_` valid.
    queue_.splice(queue_.end(), queue_, *entry.queued_);
  }
  entry.queued_content_written_ = false;
  if (!writing_) modified_ = true;
}

void ZipPackage::Unqueue(ZipPkgEntry& entry) noexcept {
  if (entry.queued_) queue_.erase(*entry.queued_);
  entry.queued_.reset();
}

void ZipPackage::WriteQueue() {
  for (ZipPkgEntry* entry : queue_) {
    if (!entry->removed_ && !entry->queued_content_written_) WriteQueuedContent(*entry);
  }
}

// The entry stays queued until a commit succeeds, so that its content survives a failed attempt.
void ZipPackage::WriteQueuedContent(ZipPkgEntry& entry) {
  std::optional<DataSource> source;
  if (entry.temporary_) source = DataSource::WholeFile(entry.temporary_);
  entry.announced_size_ = source ? source->size : 0;
  WriteEntry(entry, source, /*raw=*/false);
  entry.queued_content_written_ = true;
}

// Lists the entry only after `Finish`, so a write that throws may leave stray bytes but no
// listing.
void ZipPackage::WriteEntry(ZipPkgEntry& entry, const std::optional<DataSource>& source, bool raw) {
  const auto record = NextRecord(entry, raw);
  EntryWriter writer(output_, record, raw);
  if (source) DataReader(*source).ReadAll([&](std::string_view block) { writer.Write(block); });
  writer.Finish();
  List(entry, record);
}

std::shared_ptr<ZpCentralDirEntry> ZipPackage::NextRecord(const ZipPkgEntry& entry, bool raw) {
  return std::make_shared<ZpCentralDirEntry>(entry.MakeRecord(output_->SeekToEnd(), raw));
}

void ZipPackage::List(ZipPkgEntry& entry, const std::shared_ptr<ZpCentralDirEntry>& record) {
  listings_.push_back({&entry, record});
  entry.written_ = record;
}

}  // namespace vantle::pkg::zip
