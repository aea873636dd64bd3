/*
 * Checks that the characters of a Movie are used in a valid order, by walking the main timeline's
 * tags once. The ids defined so far pile up in a map, while the movie's own maps, which hold the
 * whole file, tell only the kind of a character. Definitions are checked where they stand, except
 * that what a sprite or button is built of is checked when it is placed. The first fault throws.
 */
#include <set>
#include <stdexcept>

#include "tests/support/swf_input.h"

namespace test::swf {
namespace {

/// Follows the tags in order, as a player does. A player builds a placed sprite or button at once, with all that the
/// sprite's frames place and the button's states show, so those must be defined by the placement, not by the
/// definition of the sprite or the button.
class ReferenceChecker {
 public:
  explicit ReferenceChecker(const Movie& movie) : movie_(movie) {}

  void CheckMainTimeline() {
    std::set<int> depths;
    // Advances in step with the tags: Read stores one Placement for each placement tag, in the
    // same order, and this walk depends on it.
    auto placement = movie_.placements.begin();
    for (const Tag& tag : movie_.tags) {
      if (DefinesCharacter(tag.code)) {
        const int id = Input(tag.body).U16();
        // Comes before the id is recorded, so a definition cannot count itself as defined.
        CheckDefinition(id);
        defined_[id] = tag.code;
      } else if (IsPlacement(tag.code)) {
        const Placement& placed = *placement++;
        CheckDepth(placed, depths);
        if (placed.id) Build(*placed.id, "a placement");
      } else if (IsRemoval(tag.code)) {
        // RemoveObject holds an id and a depth, RemoveObject2 just a depth; in both the depth is
        // the last two bytes.
        depths.erase(Input(std::span(tag.body).last(2)).U16());
      }
    }
  }

 private:
  static bool IsPlacement(int code) { return code == kPlaceObject || code == kPlaceObject2 || code == kPlaceObject3; }
  static bool IsRemoval(int code) { return code == kRemoveObject || code == kRemoveObject2; }

  static void CheckDepth(const Placement& placement, std::set<int>& depths) {
    // The order of the tests matters. A placement without an id leaves the set alone; one with an
    // id takes the depth, and finding it taken is a fault unless it is a move.
    if (placement.id && !depths.insert(placement.depth).second && !placement.move) {
      throw std::runtime_error("depth " + std::to_string(placement.depth) + " is already in use in frame " +
                               std::to_string(placement.frame));
    }
  }

  /// A sprite's depths, which it keeps for itself.
  static void CheckDepths(const Timeline& sprite) {
    std::set<int> depths;
    auto placement = sprite.placements.begin();
    for (const Tag& tag : sprite.tags) {
      if (IsPlacement(tag.code)) {
        CheckDepth(*placement++, depths);
      } else if (IsRemoval(tag.code)) {
        depths.erase(Input(std::span(tag.body).last(2)).U16());
      }
    }
  }

  void CheckDefinition(int id) const {
    if (movie_.sprites.contains(id)) {
      CheckDepths(movie_.sprites.at(id));
    } else if (movie_.shapes.contains(id)) {
      for (const Layer& layer : movie_.shapes.at(id).layers) CheckLayer(layer);
    } else if (movie_.texts.contains(id)) {
      for (const Run& run : movie_.texts.at(id).runs) Use(run.font_id, movie_.fonts.contains(run.font_id), "a text");
    }
  }

  /// Checks what placing the character builds, now.
  void Build(int id, const std::string& user) {
    // Runs even for a character that was built before; the shortcut below spares only the descent.
    UseOnStage(id, user);
    if (built_.contains(id)) return;
    // Holds the path from the placed character down to this one. If sprite 5 places 6 and 6 places
    // 5, the second insertion of 5 fails here instead of recursing without end.
    if (!building_.insert(id).second)
      throw std::runtime_error("character " + std::to_string(id) + " is built of itself");
    if (movie_.sprites.contains(id)) {
      for (const Placement& placement : movie_.sprites.at(id).placements) {
        if (placement.id) Build(*placement.id, "a placement of sprite " + std::to_string(id));
      }
    } else if (movie_.buttons.contains(id)) {
      for (const ButtonRecord& record : movie_.buttons.at(id).records) Build(record.id, "a button");
    }
    building_.erase(id);
    built_.insert(id);  // What it needs stays defined.
  }

  void CheckLayer(const Layer& layer) const {
    for (const Fill& fill : layer.fills) CheckFill(fill);
    for (const Line& line : layer.lines) {
      if (line.fill) CheckFill(*line.fill);
    }
  }

  void CheckFill(const Fill& fill) const {
    constexpr int kFirstBitmapFill = 0x40;
    // Other fills leave bitmap_id at 0, which must not be looked up.
    if (fill.type >= kFirstBitmapFill) Use(fill.bitmap_id, movie_.bitmaps.contains(fill.bitmap_id), "a bitmap fill");
  }

  void UseOnStage(int id, const std::string& user) const {
    const auto found = defined_.find(id);
    // Movie has no maps for sounds and binary data, so their tag codes decide. An undefined id is
    // not data here, and Use then reports it as undefined.
    const bool is_data =
        found != defined_.end() && (found->second == kDefineSound || found->second == kDefineBinaryData);
    Use(id, !is_data && !movie_.fonts.contains(id), user);
  }

  void Use(int id, bool is_right_kind, const std::string& user) const {
    // A font that is defined later passes as the right kind, so the lookup in defined_ is what
    // enforces the order.
    if (defined_.contains(id) && is_right_kind) return;
    throw std::runtime_error(user + " uses character " + std::to_string(id) +
                             (defined_.contains(id) ? ", which is of the wrong kind" : " before it is defined"));
  }

  const Movie& movie_;
  std::map<int, int> defined_;  ///< Tag codes by character id.
  std::set<int> built_;
  std::set<int> building_;
};

}  // namespace

// A new checker for each call, so nothing carries over from one movie to the next.
void CheckReferences(const Movie& movie) { ReferenceChecker(movie).CheckMainTimeline(); }

}  // namespace test::swf
