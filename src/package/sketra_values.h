#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "movie/swf/primitives.h"
#include "package/xml_stream.h"

/// How the documents of a Sketra package spell their values, and nest their elements.
namespace vantle::sketra {

inline constexpr const char* kNamespace = "sketra.*";

/// As "%g" in the C locale, whatever the host has set.
std::string Real(double value);
std::string Color(const SwfColor& color);

/// Truncates, where a movie rounds.
std::string Color(const FloatColor& color);

std::string SymbolName(uint16_t character_id);
std::string BitmapName(uint16_t character_id);

/// Appends UTF-8; "?" for a character that XML cannot hold.
void AppendCharacter(std::string& text, char32_t character);

/// A name of unknown encoding as text for a document: read as UTF-8 if it is that, else as Latin-1.
std::string ToXmlText(std::string_view bytes);

template <class Content>
void Element(XMLStream& xml, std::string_view name, std::initializer_list<XMLAttribute> attributes, Content content) {
  xml.StartElement(name, attributes);
  content();
  xml.EndElement(name);
}

inline void Element(XMLStream& xml, std::string_view name, std::initializer_list<XMLAttribute> attributes) {
  Element(xml, name, attributes, [] {});
}

}  // namespace vantle::sketra
