#include "package/write_xml.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "package/zip/exception.h"
#include "package/zip/factory.h"
#include "package/zip/stream.h"

namespace vantle {
namespace {

constexpr size_t kSpacesPerLevel = 4;

}  // namespace

WriteXML::WriteXML(XMLStreamFactory& factory, std::string entry_name)
    : factory_(factory), entry_name_(std::move(entry_name)) {}

void WriteXML::StartElement(std::string_view name, std::span<const XMLAttribute> attributes) {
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

void WriteXML::StartElementList(std::string_view name, std::span<const std::string> names_and_values) {
  if (names_and_values.size() % 2 != 0) throw std::invalid_argument("attribute without a value");
  std::vector<XMLAttribute> attributes;
  for (size_t i = 0; i < names_and_values.size(); i += 2) {
    attributes.push_back({names_and_values[i], names_and_values[i + 1]});
  }
  StartElement(name, attributes);
}

void WriteXML::EndElement(std::string_view name) {
  if (depth_ == 0) throw std::logic_error("no element is open");
  --depth_;
  if (!after_start_tag_) Indent();
  after_start_tag_ = false;
  text_.append("</").append(name).append(">\n");
}

void WriteXML::Characters(std::string_view text) { AppendEscaped(text); }

void WriteXML::ProcessingInstruction(std::string_view target, std::string_view data) {
  text_.append("<?").append(target).append(" ").append(data).append("?>\n");
}

void WriteXML::Comment(std::string_view text) {
  Indent();
  text_.append("<!-- ").append(text).append(" -->\n");
}

void WriteXML::Store() {
  factory_.WriteBinaryEntry(entry_name_, {reinterpret_cast<const uint8_t*>(text_.data()), text_.size()});
}

void WriteXML::Indent() { text_.append(depth_ * kSpacesPerLevel, ' '); }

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

WriteXMLFactory::WriteXMLFactory(std::string document_name, const std::string& package_path)
    : document_name_(std::move(document_name)),
      package_(
          pkg::zip::ZipPackageFactory::Instance().OpenPackage(package_path, pkg::kRead | pkg::kWrite | pkg::kCreate)) {
  package_->BeginWriting();
}

WriteXMLFactory::~WriteXMLFactory() {
  try {
    if (package_) Finish();
  } catch (...) {
    // Whoever needs to know calls Finish.
  }
}

std::unique_ptr<XMLStream> WriteXMLFactory::CreateXMLStream(std::string entry_name) {
  return std::make_unique<WriteXML>(*this, std::move(entry_name));
}

void WriteXMLFactory::WriteBinaryEntry(const std::string& name, std::span<const uint8_t> bytes) {
  if (!package_) throw pkg::PackageException(pkg::kIllegalState);
  const auto file = package_->GetFile(name, /*must_exist=*/false);
  try {
    const auto stream = file->OpenStream(pkg::kWrite);
    stream->write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    stream->Close();
  } catch (...) {
    file->SetFlag();  // Removes the entry: an empty or cut one must not pass for the real one.
    throw;
  }
}

void WriteXMLFactory::Finish() {
  const auto package = std::exchange(package_, nullptr);
  if (!package) throw pkg::PackageException(pkg::kIllegalState);
  package->Commit();
  package->Close();
}

}  // namespace vantle
