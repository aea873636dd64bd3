/*
 * Builds XML documents as text in memory and collects them, with binary entries, in a zip package.
 * A stream adds nothing to the package until its Store passes the text to the factory, which
 * checks the name and writes the entry. The factory works on a new file beside the target path,
 * and Finish commits it and moves it into place. If Finish is not reached or fails, the new file
 * is removed. Streams refer to their factory, so it must outlive them.
 */
#include "package/write_xml.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "package/zip/exception.h"
#include "package/zip/factory.h"
#include "package/zip/names.h"
#include "package/zip/stream.h"

namespace vantle {
namespace {

constexpr size_t kSpacesPerLevel = 4;

}  // namespace

WriteXML::WriteXML(XMLStreamFactory& factory, std::string entry_name)
    : factory_(factory), entry_name_(std::move(entry_name)) {}

void WriteXML::StartElement(std::string_view name, std::span<const XMLAttribute> attributes) {
  // A start tag leaves its line open, because only the next call shows whether a child, text or
  // the end tag follows. A child ends the line here.
  if (after_start_tag_) text_ += '\n';
  Indent();
  text_.append("<").append(name);
  for (const XMLAttribute& attribute : attributes) {
    text_.append(" ").append(attribute.name).append("=\"");
    AppendEscaped(attribute.value);
    text_ += '"';
  }
  text_ += '>';
  ++depth_;
  after_start_tag_ = true;
}

// Names and values alternate, so "a", "1", "b", "2" gives a="1" b="2". An odd count throws before
// anything is written.
void WriteXML::StartElementList(std::string_view name, std::span<const std::string> names_and_values) {
  if (names_and_values.size() % 2 != 0) throw std::invalid_argument("attribute without a value");
  std::vector<XMLAttribute> attributes;
  for (size_t i = 0; i < names_and_values.size(); i += 2) {
    attributes.push_back({names_and_values[i], names_and_values[i + 1]});
  }
  StartElement(name, attributes);
}

// Only the depth is tracked, not the names of open elements, so the caller must pass the name it
// started with.
void WriteXML::EndElement(std::string_view name) {
  if (depth_ == 0) throw std::logic_error("no element is open");
  --depth_;
  // Straight after its start tag, or after text, the end tag stays on the same line. After a child
  // it gets a line of its own, and the depth is lowered first so that it lines up with its start
  // tag.
  if (!after_start_tag_) Indent();
  after_start_tag_ = false;
  text_.append("</").append(name).append(">\n");
}

// Leaves after_start_tag_ as it is, so the end tag follows the text directly and no white space is
// added to it.
void WriteXML::Characters(std::string_view text) { AppendEscaped(text); }

void WriteXML::ProcessingInstruction(std::string_view target, std::string_view data) {
  text_.append("<?").append(target).append(" ").append(data).append("?>\n");
}

void WriteXML::Comment(std::string_view text) {
  Indent();
  text_.append("<!-- ").append(text).append(" -->\n");
}

// A second call would throw, since the entry's name is taken by then.
void WriteXML::Store() {
  factory_.WriteBinaryEntry(entry_name_, {reinterpret_cast<const uint8_t*>(text_.data()), text_.size()});
}

void WriteXML::Indent() { text_.append(depth_ * kSpacesPerLevel, ' '); }

// Working byte by byte is fine for UTF-8, where every byte of a longer sequence is 80 hex or more
// and so equals none of these characters.
void WriteXML::AppendEscaped(std::string_view text) {
  for (const char byte : text) {
    switch (byte) {
      case '"': text_ += "&quot;"; break;
      case '&': text_ += "&amp;"; break;
      case '\'': text_ += "&apos;"; break;
      case '<': text_ += "&lt;"; break;
      case '>': text_ += "&gt;"; break;
      default: text_ += byte;
    }
  }
}

// The entry name is made from the member, as the parameter has been moved from by then. This
// relies on document_name_ being declared before document_entry_name_.
WriteXMLFactory::WriteXMLFactory(std::string document_name, std::string package_path)
    : document_name_(std::move(document_name)),
      document_entry_name_(pkg::NormalizeEntryName(document_name_)),
      package_path_(std::move(package_path)) {
  if (document_entry_name_.ends_with('/')) throw pkg::PackageException(pkg::kNameEndsInSlash);
  const auto& packages = pkg::zip::ZipPackageFactory::Instance();
  new_file_ = packages.GetFileSystem().CreateFileBeside(package_path_);
  // The destructor does not run when a constructor throws, so the new file has to be removed here.
  try {
    package_ = packages.CreatePackage(new_file_);
    package_->BeginWriting();
  } catch (...) {
    Abandon();
    throw;
  }
}

// After a successful Finish both pointers are empty, and this does nothing.
WriteXMLFactory::~WriteXMLFactory() { Abandon(); }

std::unique_ptr<XMLStream> WriteXMLFactory::CreateXMLStream(std::string entry_name) {
  return std::make_unique<WriteXML>(*this, std::move(entry_name));
}

void WriteXMLFactory::WriteBinaryEntry(const std::string& name, std::span<const uint8_t> bytes) {
  // There is no package before a successful construction or after Finish or Abandon, so no entry
  // can be added then.
  if (!package_) throw pkg::PackageException(pkg::kIllegalState);
  // Normalized before the check, so that two spellings of one entry count as the same name.
  std::string entry_name = pkg::NormalizeEntryName(name);
  CheckNameIsFree(entry_name);
  const auto stream = package_->GetFile(entry_name, /*must_exist=*/false)->OpenStream(pkg::kWrite);
  stream->write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  stream->Close();
  // Recorded only once the entry is written and closed, which is also what Finish relies on to
  // know that the main document is there.
  stored_.insert(std::move(entry_name));
}

// In an archive that has both, a file and a folder of one name cannot both be extracted.
void WriteXMLFactory::CheckNameIsFree(const std::string& entry_name) const {
  const std::string as_folder = entry_name + '/';
  // Names that begin with the folder's name sort directly from it on, so looking at one is enough.
  // With "library/Symbol 3.xml" stored, a new entry "library" is refused here.
  const auto after = stored_.lower_bound(as_folder);
  bool taken = stored_.contains(entry_name) || (after != stored_.end() && after->starts_with(as_folder));
  // The reverse case: no folder on the way to the entry may be stored as a file. For
  // "library/Symbol 3.xml" this looks for "library".
  for (size_t slash = entry_name.find('/'); !taken && slash != std::string::npos;
       slash = entry_name.find('/', slash + 1)) {
    taken = stored_.contains(std::string_view(entry_name).substr(0, slash));
  }
  if (!taken) return;
  if (entry_name == document_entry_name_) {
    throw pkg::PackageException("Document name \"" + document_name_ + "\" clashes with a library entry");
  }
  throw pkg::PackageException("Entry name \"" + entry_name + "\" clashes with another entry");
}

void WriteXMLFactory::Finish() {
  if (!package_) throw pkg::PackageException(pkg::kIllegalState);
  try {
    if (!stored_.contains(document_entry_name_)) throw pkg::PackageException("The main document was not stored");
    package_->Commit();
    // The pointer is emptied before the call, so if Close throws, Abandon does not close the
    // package again. The package must be closed before its file is moved.
    std::exchange(package_, nullptr)->Close();
    new_file_->GetFileSystem().Replace(new_file_->GetFileName().path, package_path_);
    // Let go of only after the move, so that Abandon no longer has a file to remove.
    new_file_.reset();
  } catch (...) {
    Abandon();
    throw;
  }
}

// Also called from the destructor, so nothing may escape. Each step has its own try block, so that
// a failure to close does not keep the file from being removed. A second call finds nothing to do.
void WriteXMLFactory::Abandon() noexcept {
  try {
    if (package_) std::exchange(package_, nullptr)->Close();
  } catch (...) {
    // The file is removed all the same.
  }
  if (!new_file_) return;
  try {
    new_file_->Close();  // When there was no package to close it.
  } catch (...) {
    // It is closed all the same.
  }
  try {
    new_file_->GetFileSystem().Remove(new_file_->GetFileName().path);
  } catch (...) {
    // Nothing is left that could be done about it.
  }
  new_file_.reset();
}

}  // namespace vantle
