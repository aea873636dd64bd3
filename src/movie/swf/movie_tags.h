#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "movie/swf/primitives.h"
#include "movie/swf/tag.h"

/// The file header, and the tags that speak of the movie as a whole.
namespace vantle {

struct MovieHeader {
  uint8_t version = 0;
  uint32_t file_length = 0;
  SwfRect frame_size;
  float frame_rate = 0;
  uint16_t frame_count = 0;

  void Write(BitWriter& writer) const;
};

struct FileAttributesTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  bool network_access = false;
  bool actionscript3 = false;
};

struct SetBackgroundColorTag : SwfControlTag {
  using SwfControlTag::SwfControlTag;
  void Write(BitWriter& writer) const override { color.Write(writer, false); }

  SwfColor color;
};

/// Characters by name.
class SymbolTable {
 public:
  void Add(uint16_t character_id, std::string name);
  bool empty() const { return entries_.empty(); }

  template <class Visit>
  void ForEachId(Visit visit) const {
    for (const Entry& entry : entries_) visit(entry.character_id);
  }

  SymbolTable SortedById() const;
  void Write(BitWriter& writer) const;

 private:
  struct Entry {
    uint16_t character_id;
    std::string name;
  };

  std::vector<Entry> entries_;
};

struct ExportAssetsTag : SwfControlTag {
  using SwfControlTag::SwfControlTag;
  void Write(BitWriter& writer) const override { symbols.Write(writer); }

  SymbolTable symbols;
};

struct SymbolClassTag : TagOfKind<TagKind::SymbolClass> {
  using TagOfKind::TagOfKind;
  void Write(BitWriter& writer) const override { symbols.SortedById().Write(writer); }

  SymbolTable symbols;
};

}  // namespace vantle
