#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vantle {

struct PlaceObjectTag;
class SwfAnimation;
class SwfCharacter;
class SwfFrame;
class SwfMovieClip;

/// The placements of each frame of a timeline, in the order the movie makes them.
using TimelinePlacements = std::vector<std::vector<const PlaceObjectTag*>>;

TimelinePlacements PlacementsOf(std::span<const std::unique_ptr<SwfFrame>> frames);

/// As the clip's definition holds them, which is what the movie plays.
TimelinePlacements PlacementsOf(const SwfMovieClip& clip);

/// What a package holds of a movie: every bitmap, shape and text that a frame defines, shown or not, clipping shapes
/// included, as a library holds what nothing uses too; every clip, whoever made it; and of the animation's own shapes
/// and texts, those that the main timeline or a clip places, clipping layers included, with the bitmaps that their
/// fills name. A document names nothing else, since a reader can show nothing for a name without its entry.
class SketraLibrary {
 public:
  /// The movie must be sound (`DefinitionOrder`).
  explicit SketraLibrary(const SwfAnimation& animation);

  /// Each in dictionary order: the animation's own characters, then those of each frame in turn.
  std::span<const SwfCharacter* const> bitmaps() const { return bitmaps_; }
  std::span<const SwfCharacter* const> symbols() const { return symbols_; }

  bool HoldsBitmap(uint16_t id) const { return held_bitmaps_.contains(id); }

  /// What the placement shows in the package: null for a clipping layer, a change to what a depth already shows, and
  /// a character of any kind that a package cannot hold, or whose definition is open.
  const SwfCharacter* SymbolPlacedBy(const PlaceObjectTag& placement) const;

 private:
  const SwfCharacter* SymbolWithId(uint16_t id) const;
  void Reach(const TimelinePlacements& timeline);
  void NameBitmapsOf(const SwfCharacter& symbol);

  std::unordered_map<uint16_t, const SwfCharacter*> defined_;  // By id, of every kind.
  std::unordered_set<uint16_t> placed_;
  std::unordered_set<uint16_t> named_bitmaps_;  // By the fills of the shapes written.
  std::unordered_set<uint16_t> held_bitmaps_;
  std::vector<const SwfCharacter*> bitmaps_;
  std::vector<const SwfCharacter*> symbols_;
};

}  // namespace vantle
