// Which characters a Sketra package holds, and so which names its documents may place.

#include "package/sketra_library.h"

#include "movie/animation.h"
#include "movie/bitmap.h"
#include "movie/movie_clip.h"
#include "movie/shape.h"
#include "movie/text.h"

namespace vantle {
namespace {

bool IsBitmap(const SwfCharacter& character) { return dynamic_cast<const SwfBitmap*>(&character) != nullptr; }

/// Whether a document can describe it.
bool IsSymbol(const SwfCharacter& character) {
  return dynamic_cast<const SwfShape*>(&character) != nullptr || dynamic_cast<const SwfText*>(&character) != nullptr ||
         dynamic_cast<const SwfMovieClip*>(&character) != nullptr;
}

/// In dictionary order, with whether a frame made it.
template <class Visit>
void ForEachCharacter(const SwfAnimation& animation, Visit visit) {
  for (const auto& character : animation.characters()) visit(*character, false);
  for (const auto& frame : animation.GetFrames()) {
    for (const auto& character : frame->characters()) visit(*character, true);
  }
}

}  // namespace

TimelinePlacements PlacementsOf(std::span<const std::unique_ptr<SwfFrame>> frames) {
  TimelinePlacements timeline;
  timeline.reserve(frames.size());
  for (const auto& frame : frames) {
    std::vector<const PlaceObjectTag*>& placements = timeline.emplace_back();
    for (const auto& tag : frame->control_tags()) {
      if (const auto* placement = dynamic_cast<const PlaceObjectTag*>(tag.get())) placements.push_back(placement);
    }
  }
  return timeline;
}

TimelinePlacements PlacementsOf(const SwfMovieClip& clip) {
  TimelinePlacements timeline;
  if (!clip.sprite()) return timeline;
  timeline.emplace_back();
  clip.sprite()->tags.ForEach([&](const SwfTag& tag) {
    if (tag.code() == TagCode::ShowFrame) {
      timeline.emplace_back();
    } else if (const auto* placement = dynamic_cast<const PlaceObjectTag*>(&tag)) {
      timeline.back().push_back(placement);
    }
  });
  timeline.pop_back();  // What follows the last frame: the End tag.
  return timeline;
}

SketraLibrary::SketraLibrary(const SwfAnimation& animation) {
  ForEachCharacter(animation, [&](const SwfCharacter& character, bool /*on_frame*/) {
    if (character.is_defined()) defined_.emplace(character.id(), &character);
  });

  // Every clip is written, so what the frames of any clip place is reached, as what the main timeline places is.
  Reach(PlacementsOf(animation.GetFrames()));
  ForEachCharacter(animation, [&](const SwfCharacter& character, bool /*on_frame*/) {
    const auto* clip = dynamic_cast<const SwfMovieClip*>(&character);
    if (clip && character.is_defined()) Reach(PlacementsOf(*clip));
  });

  ForEachCharacter(animation, [&](const SwfCharacter& character, bool on_frame) {
    if (!character.is_defined() || !IsSymbol(character)) return;
    const bool is_clip = dynamic_cast<const SwfMovieClip*>(&character) != nullptr;
    if (!is_clip && !on_frame && !placed_.contains(character.id())) return;
    symbols_.push_back(&character);
    NameBitmapsOf(character);
  });

  // Every bitmap made on a frame goes in, shown or not; one that the animation made, when a shape written names it.
  ForEachCharacter(animation, [&](const SwfCharacter& character, bool on_frame) {
    if (!character.is_defined() || !IsBitmap(character)) return;
    if (!on_frame && !named_bitmaps_.contains(character.id())) return;
    bitmaps_.push_back(&character);
    held_bitmaps_.insert(character.id());
  });
}

const SwfCharacter* SketraLibrary::SymbolPlacedBy(const PlaceObjectTag& placement) const {
  // A clipping shape only masks the depths above it, and a package has no masks: placed, it would be drawn as the red
  // shape that it is. A placement without a character changes what its depth shows, which a frame of a package, a
  // list of what it shows, cannot say.
  if (placement.clip_depth || !placement.character_id) return nullptr;
  return SymbolWithId(*placement.character_id);
}

const SwfCharacter* SketraLibrary::SymbolWithId(uint16_t id) const {
  const auto found = defined_.find(id);
  return found != defined_.end() && IsSymbol(*found->second) ? found->second : nullptr;
}

void SketraLibrary::Reach(const TimelinePlacements& timeline) {
  for (const auto& placements : timeline) {
    for (const PlaceObjectTag* placement : placements) {
      // A clipping shape is held as a frame's is, though no frame of the package places it.
      const SwfCharacter* symbol = placement->clip_depth && placement->character_id
                                       ? SymbolWithId(*placement->character_id)
                                       : SymbolPlacedBy(*placement);
      if (symbol) placed_.insert(symbol->id());
    }
  }
}

void SketraLibrary::NameBitmapsOf(const SwfCharacter& symbol) {
  const auto* shape = dynamic_cast<const SwfShape*>(&symbol);
  if (!shape) return;
  for (const SwfOutline& outline : shape->outlines()) {
    const auto& fill = outline.fill_style();
    if (const auto* bitmap = fill ? std::get_if<SwfBitmapFill>(&*fill) : nullptr) {
      named_bitmaps_.insert(bitmap->bitmap_id());
    }
  }
}

}  // namespace vantle
