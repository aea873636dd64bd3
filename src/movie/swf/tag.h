#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "movie/swf/bit_writer.h"

namespace vantle {

/// Every tag that the factory knows, as TAG(name, code, class).
#define VANTLE_TAGS(TAG)                              \
  TAG(End, 0, EndTag)                                 \
  TAG(ShowFrame, 1, ShowFrameTag)                     \
  TAG(DefineShape, 2, DefineShapeTag)                 \
  TAG(FreeCharacter, 3, FreeCharacterTag)             \
  TAG(PlaceObject, 4, PlaceObjectTag)                 \
  TAG(RemoveObject, 5, RemoveObjectTag)               \
  TAG(DefineBits, 6, DefineBitsJPEGTag)               \
  TAG(DefineButton, 7, DefineButtonTag)               \
  TAG(JPEGTables, 8, JPEGTablesTag)                   \
  TAG(SetBackgroundColor, 9, SetBackgroundColorTag)   \
  TAG(DefineFont, 10, DefineFontTag)                  \
  TAG(DefineText, 11, DefineTextTag)                  \
  TAG(DoAction, 12, DoActionTag)                      \
  TAG(DefineFontInfo, 13, DefineFontInfoTag)          \
  TAG(DefineSound, 14, DefineSoundTag)                \
  TAG(StartSound, 15, StartSoundTag)                  \
  TAG(DefineButtonSound, 17, DefineButtonSoundTag)    \
  TAG(SoundStreamHead, 18, SoundStreamHeadTag)        \
  TAG(SoundStreamBlock, 19, SoundStreamBlockTag)      \
  TAG(DefineBitsLossLess, 20, DefineBitsLosslessTag)  \
  TAG(DefineBitsJPEG2, 21, DefineBitsJPEGTag)         \
  TAG(DefineShape2, 22, DefineShapeTag)               \
  TAG(DefineButtonCxForm, 23, DefineButtonCxFormTag)  \
  TAG(Protect, 24, ProtectTag)                        \
  TAG(PathsArePostScript, 25, PathsArePostScriptTag)  \
  TAG(PlaceObject2, 26, PlaceObjectTag)               \
  TAG(RemoveObject2, 28, RemoveObjectTag)             \
  TAG(DefineShape3, 32, DefineShapeTag)               \
  TAG(DefineText2, 33, DefineTextTag)                 \
  TAG(DefineButton2, 34, DefineButtonTag)             \
  TAG(DefineBitsJPEG3, 35, DefineBitsJPEGTag)         \
  TAG(DefineBitsLossLess2, 36, DefineBitsLosslessTag) \
  TAG(DefineEditText, 37, DefineEditTextTag)          \
  TAG(DefineSprite, 39, DefineSpriteTag)              \
  TAG(NameCharacter, 40, NameCharacterTag)            \
  TAG(FrameLabel, 43, FrameLabelTag)                  \
  TAG(SoundStreamHead2, 45, SoundStreamHeadTag)       \
  TAG(DefineMorphShape, 46, DefineMorphShapeTag)      \
  TAG(DefineFont2, 48, DefineFontTag)                 \
  TAG(ExportAssets, 56, ExportAssetsTag)              \
  TAG(DoInitAction, 59, DoInitActionTag)              \
  TAG(DefineVideoStream, 60, DefineVideoStreamTag)    \
  TAG(DefineFontInfo2, 62, DefineFontInfoTag)         \
  TAG(FileAttributes, 69, FileAttributesTag)          \
  TAG(PlaceObject3, 70, PlaceObjectTag)               \
  TAG(DefineFontAlignZone, 73, TagFontAlignZone)      \
  TAG(CSMTextSettings, 74, TagCSMTextSettings)        \
  TAG(DefineFont3, 75, DefineFontTag)                 \
  TAG(SymbolClass, 76, SymbolClassTag)                \
  TAG(DefineScalingGrid, 78, DefineScalingGridTag)    \
  TAG(DoABC2, 82, DoABC2Tag)                          \
  TAG(DefineShape4, 83, DefineShapeTag4)              \
  TAG(DefineBinaryData, 87, DefineBinaryDataTag)      \
  TAG(DefineFontName, 88, DefineFontNameTag)

enum class TagCode : uint16_t {
#define VANTLE_TAG_CODE(name, code, type) name = (code),
  VANTLE_TAGS(VANTLE_TAG_CODE)
#undef VANTLE_TAG_CODE
};

enum class TagKind { Undefined, Control, Script, SymbolClass, Definition, NameCharacter };

/// A tag is a plain record: the factory makes it empty, and its owner fills in its fields.
class SwfTag {
 public:
  explicit SwfTag(TagCode code) : code_(code) {}
  SwfTag(const SwfTag&) = delete;
  SwfTag& operator=(const SwfTag&) = delete;
  virtual ~SwfTag() = default;

  TagCode code() const { return code_; }
  const char* name() const;
  virtual TagKind GetTagKind() const = 0;

  /// The body, without a header.
  virtual void Write(BitWriter& /*writer*/) const {}

 private:
  TagCode code_;
};

template <TagKind kKind>
struct TagOfKind : SwfTag {
  using SwfTag::SwfTag;
  TagKind GetTagKind() const final { return kKind; }
};

using SwfControlTag = TagOfKind<TagKind::Control>;
using SwfScriptTag = TagOfKind<TagKind::Script>;

struct SwfDefinitionTag : TagOfKind<TagKind::Definition> {
  using TagOfKind::TagOfKind;
  uint16_t character_id = 0;
};

// These have an empty body.
using UndefinedTag = TagOfKind<TagKind::Undefined>;
using NameCharacterTag = TagOfKind<TagKind::NameCharacter>;
using EndTag = SwfControlTag;
using ShowFrameTag = SwfControlTag;
using PathsArePostScriptTag = SwfDefinitionTag;
using DefineButtonSoundTag = SwfDefinitionTag;
using DefineButtonCxFormTag = SwfDefinitionTag;

/// An empty tag of the code's class; an UndefinedTag for a code that is not listed.
std::unique_ptr<SwfTag> CreateTag(TagCode code);

/// The same, for a caller that knows the class.
template <class Tag>
std::unique_ptr<Tag> CreateTagAs(TagCode code) {
  return std::unique_ptr<Tag>(static_cast<Tag*>(CreateTag(code).release()));
}

/// Tags in file order. Most are borrowed from frames and characters; the rest are made for the list.
class TagList {
 public:
  void Add(const SwfTag& tag) { entries_.push_back({&tag}); }
  void Add(std::unique_ptr<SwfTag> tag);

  /// Adds the tags that pass the test to another list, which borrows them all.
  void LendTo(TagList& other, bool (*test)(const SwfTag&)) const;

  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Entry& entry : entries_) visit(*entry.tag);
  }

  /// Notes the length of each body, and answers the length of all tags with their headers.
  uint64_t MeasureTags() const;

  /// Needs a MeasureTags since the last change to any tag.
  void WriteMeasured(BitWriter& writer) const;

 private:
  struct Entry {
    const SwfTag* tag;
    mutable uint32_t length = 0;
  };

  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<SwfTag>> owned_;
};

}  // namespace vantle
