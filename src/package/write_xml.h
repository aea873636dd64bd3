#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "package/xml_stream.h"
#include "package/zip/file_system.h"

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

/// Writes documents and bytes as the entries of a new zip package, which takes the place of the file at the package's
/// path only once it is whole. Until then it is a file of its own beside that path, and a failure removes it, so the
/// path keeps what it had; only a file that no rename can replace is written over in place, once the package is whole
/// (`pkg::IPkgFileSystem::Replace`). Failures are `pkg::PackageException`s.
class WriteXMLFactory final : public XMLStreamFactory {
 public:
  /// Refuses a document name that cannot be an entry's, then creates the new file.
  WriteXMLFactory(std::string document_name, std::string package_path);
  WriteXMLFactory(const WriteXMLFactory&) = delete;
  WriteXMLFactory& operator=(const WriteXMLFactory&) = delete;
  /// Without `Finish`, removes the new file and leaves the path as it was.
  ~WriteXMLFactory() override;

  std::unique_ptr<XMLStream> CreateXMLStream(std::string entry_name) override;
  /// Refuses a name that another entry has, or that is the folder of another entry or inside one.
  void WriteBinaryEntry(const std::string& name, std::span<const uint8_t> bytes) override;
  const std::string& GetDocumentName() const override { return document_name_; }

  /// Commits, closes and flushes the package, then puts it at the package's path. Once the main document is stored,
  /// it is whole if this returns. Either way nothing more can be stored.
  void Finish();

 private:
  void CheckNameIsFree(const std::string& entry_name) const;
  /// Closes and removes the new file, reporting nothing.
  void Abandon() noexcept;

  std::string document_name_;
  std::string document_entry_name_;  ///< Normalised.
  std::string package_path_;
  std::shared_ptr<pkg::IPkgFSFile> new_file_;      ///< Null once it has taken the package's path, or is gone.
  std::shared_ptr<pkg::zip::ZipPackage> package_;  ///< Null once finished.
  std::set<std::string, std::less<>> stored_;      ///< The normalised names of the entries.
};

}  // namespace vantle
