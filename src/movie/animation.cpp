/*
 * Holds a movie's settings, hands out its characters and writes the finished file. The setters
 * check their values against the limits of the header, so that writing can rely on them. Fonts
 * stay open for lookup until FinishFonts ends them. WriteMovie then collects the dictionary and
 * the timeline in separate lists, joins them in the order that a player needs, and measures the
 * result before the first byte goes out.
 */
#include "movie/animation.h"

#include <algorithm>
#include <cmath>

#include "binder/checked.h"
#include "movie/definition_order.h"
#include "movie/font.h"
#include "movie/media.h"
#include "movie/swf/numbers.h"

namespace vantle {
namespace {

// DoInitAction is the exception because it names a sprite, which must be defined before it.
bool GoesBeforeDictionary(const SwfTag& tag) {
  return tag.GetTagKind() == TagKind::Script && tag.code() != TagCode::DoInitAction;
}

}  // namespace

void SwfAnimation::SetSwfVersion(VersionCode code) {
  if (code.SwfVersion() > UINT8_MAX) throw VarnException("SWF version is out of range");  // The header has a byte.
  swf_version_ = code.SwfVersion();
  // This replaces the export flags as a whole, so other flags have to be set after the version.
  if (code.IsSwf4()) settings.export_flags = kVantleExportPlainShapes;
}

void SwfAnimation::SetFrameDimensions(uint32_t width, uint32_t height) {
  // Widened before the product, so that RequirePosition sees the true value and not one that
  // wrapped at 32 bits.
  const auto twips = [](uint32_t units) { return RequirePosition(units * static_cast<int64_t>(kTwipsPerUnit)); };
  stage_ = {0, 0, twips(width), twips(height)};
}

void SwfAnimation::SetFrameRate(float rate) {
  constexpr float kRateLimit = 256;  // The header has 8.8 bits.
  // Finiteness comes first, because a NaN would pass the comparison. The magnitude is what counts:
  // 255.5 and -24 are accepted, 256 is not.
  if (std::abs(RequireFinite(rate)) >= kRateLimit) throw VarnException("frame rate is out of range");
  frame_rate_ = rate;
}

void SwfAnimation::SetCubicCurveTolerance(double tolerance) { cubic_tolerance_ = RequireFinite(tolerance); }

void SwfAnimation::SetJPEGQuality(uint8_t quality) { jpeg_quality_ = std::min<uint32_t>(quality, 100); }

uint16_t SwfAnimation::TakeCharacterId() {
  // Narrow throws before the counter moves on, so 65535 is the last ID and later calls keep
  // failing instead of starting again from 0.
  const auto id = Narrow<uint16_t>(next_character_id_, "Invalid ID");
  ++next_character_id_;
  return id;
}

SwfFont& SwfAnimation::NewFont() { return AddCharacter<SwfFont>(); }
SwfEventSound& SwfAnimation::NewEventSound() { return AddCharacter<SwfEventSound>(); }
SwfVideoStream& SwfAnimation::NewVideoStream() { return AddCharacter<SwfVideoStream>(); }

SwfFont* SwfAnimation::FindOpenFont(const CQeltFontDict& host_font, TextOrientation orientation) const {
  // Orientation is part of the key, so one host font can be open twice, once for each direction.
  const auto found = open_fonts_.find({orientation, host_font.handle()});
  return found == open_fonts_.end() ? nullptr : found->second;
}

void SwfAnimation::AddOpenFont(const CQeltFontDict& host_font, TextOrientation orientation, SwfFont& font) {
  // Keeps the font's address, so the font must stay where it is until FinishFonts drops the entry.
  open_fonts_.emplace(std::pair(orientation, host_font.handle()), &font);
}

void SwfAnimation::FinishFonts() {
  // An entry is erased after its font has ended, and erase gives the next one; a second call finds
  // nothing to do.
  for (auto open = open_fonts_.begin(); open != open_fonts_.end(); open = open_fonts_.erase(open)) {
    open->second->EndDefinition();
  }
}

void SwfAnimation::FlushDictionary(TagList& tags, DefinitionOrder& order) const {
  for (const auto& character : characters()) {
    // Characters still without a definition are passed over.
    if (character->is_defined()) order.Write(*character, tags);
  }
}

void SwfAnimation::WriteMovie(OSwfByteStream& stream) const {
  DefinitionOrder order(*this);
  WriteMovie(stream, order);
}

void SwfAnimation::WriteMovie(OSwfByteStream& stream, DefinitionOrder& order) const {
  // The length is 0 until the tags are measured. The cast loses nothing, since SetSwfVersion
  // refuses versions above 255.
  MovieHeader header = {static_cast<uint8_t>(swf_version_), 0, SwfRect(stage_), frame_rate_, CountFrames()};

  TagList tags;
  auto attributes = CreateTagAs<FileAttributesTag>(TagCode::FileAttributes);
  attributes->network_access = settings.network_access;
  // ActionScript 3 begins with SWF 9, so the setting has no effect in older movies.
  attributes->actionscript3 = settings.actionscript3 && swf_version_ >= 9;
  tags.Add(std::move(attributes));
  auto background = CreateTagAs<SetBackgroundColorTag>(TagCode::SetBackgroundColor);
  background->color = background_;
  tags.Add(std::move(background));

  TagList dictionary;
  FlushDictionary(dictionary, order);
  const TagList timeline = CollectTags(&order);
  // Scripts go first, then the definitions, then the rest of the timeline. The first and third
  // filters are opposites, so a timeline tag passes exactly one of them. The tags are lent, so
  // both lists must live until WriteMeasured is done.
  timeline.LendTo(tags, GoesBeforeDictionary);
  dictionary.LendTo(tags, [](const SwfTag& /*tag*/) { return true; });
  timeline.LendTo(tags, [](const SwfTag& tag) { return !GoesBeforeDictionary(tag); });

  if (!export_assets_.empty()) {
    auto exported = CreateTagAs<ExportAssetsTag>(TagCode::ExportAssets);
    exported->symbols = export_assets_;
    tags.Add(std::move(exported));
  }
  tags.Add(CreateTag(TagCode::End));

  // The length covers the header too. It can be measured with the length still 0, because that
  // field has a fixed 32 bits. No tag may change between here and the writing.
  header.file_length = Narrow<uint32_t>(Measure(header) + tags.MeasureTags(), "Invalid size");
  BitWriter writer(&stream);
  header.Write(writer);
  tags.WriteMeasured(writer);
}

}  // namespace vantle
