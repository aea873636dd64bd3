#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "package/xml_stream.h"

namespace vantle {

namespace pkg::zip {
class ZipPackage;
}

/// Builds an indented document in memory: four spaces a level, no declaration, no self-closed tags.
class WriteXML final : public XMLStream {
 public:
  WriteXML(XMLStreamFactory& factory, std::string entry_name);

  void StartDocument() override {}
  void EndDocument() override {}
  void StartElement(std::string_view name, std::span<const XMLAttribute> attributes = {}) override;
  void StartElementList(std::string_view name, std::span<const std::string> names_and_values) override;
  void EndElement(std::string_view name) override;
  void Characters(std::string_view text) override;
  void ProcessingInstruction(std::string_view target, std::string_view data) override;
  void Comment(std::string_view text) override;
  void Store() override;
  XMLStreamFactory& GetFactory() const override { return factory_; }

 private:
  void Indent();
  void AppendEscaped(std::string_view text);

  XMLStreamFactory& factory_;
  std::string entry_name_;
  std::string text_;
  size_t depth_ = 0;
  bool after_start_tag_ = false;
};

/// Writes documents and bytes as the entries of a new zip package. Failures are `pkg::PackageException`s.
class WriteXMLFactory final : public XMLStreamFactory {
 public:
  /// Creates the file at `package_path` (UTF-8), or empties it.
  WriteXMLFactory(std::string document_name, const std::string& package_path);
  WriteXMLFactory(const WriteXMLFactory&) = delete;
  WriteXMLFactory& operator=(const WriteXMLFactory&) = delete;
  /// Without `Finish`, keeps what was stored so far if it can, and reports nothing.
  ~WriteXMLFactory() override;

  std::unique_ptr<XMLStream> CreateXMLStream(std::string entry_name) override;
  void WriteBinaryEntry(const std::string& name, std::span<const uint8_t> bytes) override;
  const std::string& GetDocumentName() const override { return document_name_; }

  /// Commits and closes the package; it is whole only if this returns. Either way nothing more can be stored.
  void Finish();

 private:
  std::string document_name_;
  std::shared_ptr<pkg::zip::ZipPackage> package_;  ///< Null once finished.
};

}  // namespace vantle
