#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vantle {

class XMLStreamFactory;

struct XMLAttribute {
  std::string_view name;
  std::string value;
};

/// Receives one XML document as events. Attribute values and character data are escaped; names, instructions and
/// comments are taken as they stand. A stream that is destroyed without `Store` leaves no trace.
class XMLStream {
 public:
  virtual ~XMLStream() = default;

  virtual void StartDocument() = 0;
  virtual void EndDocument() = 0;
  virtual void StartElement(std::string_view name, std::span<const XMLAttribute> attributes = {}) = 0;
  /// `StartElement` with attribute names and values given alternately.
  virtual void StartElementList(std::string_view name, std::span<const std::string> names_and_values) = 0;
  /// Ends the innermost open element.
  virtual void EndElement(std::string_view name) = 0;
  virtual void Characters(std::string_view text) = 0;
  virtual void ProcessingInstruction(std::string_view target, std::string_view data) = 0;
  virtual void Comment(std::string_view text) = 0;

  /// Stores the document as its entry, or throws. Entries stand in the order in which they were stored.
  virtual void Store() = 0;

  virtual XMLStreamFactory& GetFactory() const = 0;
};

/// A collection of named entries, each an XML document or plain bytes. It must outlive the streams it makes.
class XMLStreamFactory {
 public:
  virtual ~XMLStreamFactory() = default;

  virtual std::unique_ptr<XMLStream> CreateXMLStream(std::string entry_name) = 0;
  /// Stores the bytes as an entry, or throws.
  virtual void WriteBinaryEntry(const std::string& name, std::span<const uint8_t> bytes) = 0;
  /// The name of the collection's main document.
  virtual const std::string& GetDocumentName() const = 0;
};

}  // namespace vantle
