#include <set>
#include <stdexcept>

#include "tests/support/swf_input.h"

namespace test::swf {
namespace {

/// Follows the tags in order, as a player does.
class ReferenceChecker {
 public:
  explicit ReferenceChecker(const Movie& movie) : movie_(movie) {}

  void CheckTimeline(const Timeline& timeline) {
    std::set<int> depths;
    auto placement = timeline.placements.begin();
    for (const Tag& tag : timeline.tags) {
      if (DefinesCharacter(tag.code)) {
        const int id = Input(tag.body).U16();
        CheckDefinition(id);
        defined_[id] = tag.code;
      } else if (tag.code == kPlaceObject || tag.code == kPlaceObject2 || tag.code == kPlaceObject3) {
        CheckPlacement(*placement++, depths);
      } else if (tag.code == kRemoveObject || tag.code == kRemoveObject2) {
        depths.erase(Input(std::span(tag.body).last(2)).U16());
      }
    }
  }

 private:
  void CheckPlacement(const Placement& placement, std::set<int>& depths) const {
    if (!placement.id) return;
    UseOnStage(*placement.id, "a placement");
    if (!depths.insert(placement.depth).second && !placement.move) {
      throw std::runtime_error("depth " + std::to_string(placement.depth) + " is already in use in frame " +
                               std::to_string(placement.frame));
    }
  }

  void CheckDefinition(int id) {
    if (movie_.sprites.contains(id)) {
      CheckTimeline(movie_.sprites.at(id));
    } else if (movie_.shapes.contains(id)) {
      for (const Layer& layer : movie_.shapes.at(id).layers) CheckLayer(layer);
    } else if (movie_.texts.contains(id)) {
      for (const Run& run : movie_.texts.at(id).runs) Use(run.font_id, movie_.fonts.contains(run.font_id), "a text");
    } else if (movie_.buttons.contains(id)) {
      for (const ButtonRecord& record : movie_.buttons.at(id).records) UseOnStage(record.id, "a button");
    }
  }

  void CheckLayer(const Layer& layer) const {
    for (const Fill& fill : layer.fills) CheckFill(fill);
    for (const Line& line : layer.lines) {
      if (line.fill) CheckFill(*line.fill);
    }
  }

  void CheckFill(const Fill& fill) const {
    constexpr int kFirstBitmapFill = 0x40;
    if (fill.type >= kFirstBitmapFill) Use(fill.bitmap_id, movie_.bitmaps.contains(fill.bitmap_id), "a bitmap fill");
  }

  void UseOnStage(int id, const std::string& user) const {
    const auto found = defined_.find(id);
    const bool is_data =
        found != defined_.end() && (found->second == kDefineSound || found->second == kDefineBinaryData);
    Use(id, !is_data && !movie_.fonts.contains(id), user);
  }

  void Use(int id, bool is_right_kind, const std::string& user) const {
    if (defined_.contains(id) && is_right_kind) return;
    throw std::runtime_error(user + " uses character " + std::to_string(id) +
                             (defined_.contains(id) ? ", which is of the wrong kind" : " before it is defined"));
  }

  const Movie& movie_;
  std::map<int, int> defined_;  ///< Tag codes by character id.
};

}  // namespace

void CheckReferences(const Movie& movie) { ReferenceChecker(movie).CheckTimeline(movie); }

}  // namespace test::swf
