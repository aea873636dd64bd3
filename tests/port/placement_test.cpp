/*
 * Lets ports and the host compete for the depths of the same frames, then exports the movie and
 * checks which placements were written. A port gathers fills into a shape, so several cases flush
 * it to have the depth claimed before they take the port's error. The movie is read back as well,
 * because a refused placement must be absent from it and what was placed first must still be
 * there. The later tests carry the rule across frames and into clipping layers.
 */
#include <functional>
#include <set>
#include <utility>

#include "tests/support/fixture.h"

namespace test {
namespace {

using swf::Placement;
using testing::HasSubstr;
using testing::Pair;

/// Fails unless each frame places one character at a depth at most, and each clipping layer reaches only depths that
/// its frame places after it.
void ExpectOneObjectToADepth(const swf::Timeline& timeline) {
  std::set<std::pair<int, int>> placed;
  for (auto placement = timeline.placements.begin(); placement != timeline.placements.end(); ++placement) {
    // A placement without an id adds no character of its own, so it may share the depth of an
    // earlier one.
    if (!placement->id) continue;
    EXPECT_TRUE(placed.emplace(placement->frame, placement->depth).second) << "depth " << placement->depth;
    // For a placement that does not clip, the range ends at 0 and the loop is skipped. A layer at
    // depth 1 with clip depth 3 needs both 2 and 3 among the placements after it.
    for (int depth = placement->depth + 1; depth <= placement->clip_depth.value_or(0); ++depth) {
      EXPECT_TRUE(
          std::any_of(placement + 1, timeline.placements.end(),
                      [&](const Placement& later) { return later.frame == placement->frame && later.depth == depth; }))
          << "the layer at depth " << placement->depth << " clips depth " << depth;
    }
  }
}

class PlacementTest : public ModuleTest {
 protected:
  Atom filter_ = NewAtom("FilterAttributes");
  Handle graphic_ = quor::FilterDictionary(quor::DisplayList({{quor::RectPath(0, 0, 5, 5), Green()}}));
};

TEST_F(PlacementTest, APlacementAtADepthInUseFailsAndNamesIt) {
  struct Case {
    const char* name;
    int depth;
    /// Draws after a red square at depth 1, and answers the error of the port that collided.
    std::function<std::string(const Page&)> collide;
  };
  const auto show_at_2 = [](const Frame& frame, const Movie& movie) {
    const MovieClip clip = movie.NewMovieClip();
    clip.BeginDefinition();
    clip.EndDefinition();
    const DisplayObject object = clip.NewObject();
    object.SetDepth(2);
    frame.Show(object);
  };
  const std::vector<Case> cases = {
      {"a second port on the frame", 1,
       [](const Page& page) {
         // A new port starts at depth 1, where the red square already lies.
         const Canvas second = page.movie.OpenPort(page.frame);
         second.Paint(quor::RectPath(0, 0, 1, 1), Blue());
         second.timeline.FlushGraphics();
         return second.TakeError();
       }},
      {"a depth set back", 1,
       [](const Page& page) {
         page.canvas.timeline.SetCurrentDepth(1);
         page.FillRect(0, 0, 1, 1, Blue());
         page.canvas.timeline.FlushGraphics();
         return page.canvas.TakeError();
       }},
      {"an object of the host's", 2,
       [&](const Page& page) {
         // The red square used depth 1, so the port's next shape would go to 2, which the object
         // takes first.
         show_at_2(page.frame, page.movie);
         page.StrokeLine(0, 0, 9, 9);
         return page.canvas.TakeError();
       }},
      {"an object of the host's in a group", 2,
       [&](const Page& page) {
         page.StartGroup();
         show_at_2(Frame(page.canvas.timeline.GetCurrentFrame()), page.movie);
         page.FillRect(0, 0, 1, 1, Blue());
         page.canvas.EndTransparencyGroup();
         return page.canvas.TakeError();
       }},
      {"a clipped stroke of a second port", 3,
       [](const Page& page) {
         // Blue takes depth 3 first. The second port's clipping layer then gets 2, and the stroke
         // under it would need 3.
         page.canvas.timeline.SetCurrentDepth(3);
         page.FillRect(0, 0, 1, 1, Blue());
         page.canvas.timeline.FlushGraphics();
         const Canvas second = page.movie.OpenPort(page.frame);
         second.timeline.SetCurrentDepth(2);
         second.ClipPath(quor::RectPath(0, 0, 5, 5));
         second.MoveTo(0, 0);
         second.LineTo(10, 10);
         second.Stroke();
         return second.TakeError();
       }},
      {"filter groups three deep", 3,
       [&](const Page& page) {
         // The error is taken before the groups are ended, and the three ends still have to bring
         // the graphics state back to level 1 although a begin failed.
         for (int i = 0; i < 3; ++i) page.canvas.BeginGroup(filter_, graphic_);
         const std::string error = page.canvas.TakeError();
         for (int i = 0; i < 3; ++i) page.canvas.EndGroup(filter_);
         EXPECT_EQ(page.canvas.state.CurrentGStateLevel(), 1U);
         return error;
       }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const Page page;
    page.FillRect(0, 0, 1, 1, Red());
    page.canvas.timeline.FlushGraphics();
    const std::string expected = "depth " + std::to_string(row.depth) + " is already in use on the frame";
    EXPECT_EQ(row.collide(page), expected);
    for (const std::string& report : TakeReports()) EXPECT_EQ(report, expected);

    const swf::Movie read = swf::Read(page.ToSwf());
    EXPECT_NO_THROW(swf::CheckReferences(read));
    ExpectOneObjectToADepth(read);
    // Sprites have depths of their own, so each timeline is checked alone.
    for (const auto& [id, sprite] : read.sprites) ExpectOneObjectToADepth(sprite);
    ASSERT_FALSE(read.placements.empty());
    EXPECT_EQ(read.placements.front().depth, 1);
    EXPECT_EQ(read.shapes.at(read.placements.front().id.value()).layers.at(0).fills.at(0).color, (swf::Rgba{255}));
  }
}

// Two nested groups put one graphic each on the frame, at depths 1 and 2. Ending the groups does
// not free those depths, so the red square goes to 3.
TEST_F(PlacementTest, WhatTookTheLockedDepthKeepsIt) {
  const Page page;
  page.canvas.BeginGroup(filter_, graphic_);
  page.canvas.BeginGroup(filter_, graphic_);
  page.canvas.EndGroup(filter_);
  page.canvas.EndGroup(filter_);
  // Ids 1 and 2 go to the first clip and its shape, 3 and 4 to the second pair, which leaves 5 for
  // this square.
  page.FillRect(0, 0, 1, 1, Red());
  // Each graphic is a clip, with the shape of its port after it.
  EXPECT_THAT(page.Read().placements,
              ElementsAre(Placement{.code = 26, .depth = 1, .id = 1}, Placement{.code = 26, .depth = 2, .id = 3},
                          Placement{.code = 26, .depth = 3, .id = 5}));
}

TEST_F(PlacementTest, ADepthIsHeldFromTheFrameThatPlacesItUntilOneRemovesIt) {
  const Page page;
  page.FillRect(0, 0, 10, 10, Red());
  // Nothing is flushed between the two fills, so they share one shape at depth 1, and depth 2
  // stays free on this frame.
  page.FillRect(20, 0, 30, 10, Green());
  page.canvas.timeline.FlushGraphics();
  const Frame second(page.movie.NewFrame());
  const Frame third(page.movie.NewFrame());
  // Opens a new port each time, so an error from one attempt cannot carry over to the next. An
  // empty answer means that the drawing was placed.
  const auto draw = [&](const Frame& frame, uint16_t depth, LigoContainer* paint) {
    const Canvas canvas = page.movie.OpenPort(frame);
    canvas.timeline.SetCurrentDepth(depth);
    canvas.Paint(quor::RectPath(40, 0, 50, 10), paint);
    canvas.timeline.FlushGraphics();
    return canvas.TakeError();
  };
  // A player would keep frame 1's shape and drop each of these.
  EXPECT_EQ(draw(second, 1, Blue()), "depth 1 is held by an earlier frame");
  EXPECT_EQ(draw(third, 1, Blue()), "depth 1 is held by an earlier frame");
  EXPECT_EQ(draw(third, 2, Blue()), "");
  // Frame 1 would hide what frame 3 places, from frame 3 on.
  EXPECT_EQ(draw(page.frame, 2, Green()), "depth 2 is placed anew by a later frame");
  EXPECT_EQ(draw(second, 2, Green()), "depth 2 is placed anew by a later frame");
  EXPECT_EQ(draw(page.frame, 3, Green()), "");
  for (const std::string& report : TakeReports()) EXPECT_THAT(report, HasSubstr(" frame"));

  const swf::Movie read = page.Read();
  EXPECT_NO_THROW(swf::CheckReferences(read));
  std::vector<std::pair<int, int>> placed;
  // Frames count from 0 here, so the drawing at depth 2 of the third frame reads as 2, 2. None of
  // the four refused drawings is listed.
  for (const Placement& placement : read.placements) placed.emplace_back(placement.frame, placement.depth);
  EXPECT_THAT(placed, ElementsAre(Pair(0, 1), Pair(0, 3), Pair(2, 2)));
}

TEST_F(PlacementTest, ShowingAtADepthThatAnEarlierFrameHoldsTakesOverFromIt) {
  struct Case {
    const char* name;
    bool removed_on_second;
    bool is_clip;
    Placement expected;  // On the third frame.
  };
  // With move set and an id given, a placement replaces the character at its depth. The clip's
  // ratio of 1 belongs to its second placement; the video has no ratio. After a removal the depth
  // is empty, so the same clip gets a plain placement with neither move nor ratio.
  const std::vector<Case> cases = {
      {"a clip replaces, and counts its placements",
       false,
       true,
       {.code = 26, .frame = 2, .move = true, .depth = 1, .id = 1, .matrix = swf::Matrix(), .ratio = 1}},
      {"a video replaces",
       false,
       false,
       {.code = 26, .frame = 2, .move = true, .depth = 1, .id = 1, .matrix = swf::Matrix()}},
      {"a removed clip is placed anew", true, true, {.code = 26, .frame = 2, .depth = 1, .id = 1}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const Movie movie(100, 100);
    const Frame first(movie.NewFrame());
    const Frame second(movie.NewFrame());
    const Frame third(movie.NewFrame());
    const auto new_object = [&] {
      if (row.is_clip) {
        const MovieClip clip(movie.NewMovieClip());
        clip.BeginDefinition();
        clip.EndDefinition();
        return DisplayObject(clip.NewObject());
      }
      const VideoStream video(movie.NewVideoStream());
      video.BeginDefinition();
      video.EndDefinition();
      return DisplayObject(video.NewObject());
    };
    const DisplayObject object = new_object();
    object.SetDepth(1);
    first.Show(object);
    if (row.removed_on_second) second.Remove(object);
    third.Show(object);
    const swf::Movie read = swf::Read(movie.ToSwf());
    EXPECT_NO_THROW(swf::CheckReferences(read));
    ASSERT_THAT(read.placements, SizeIs(2));
    EXPECT_EQ(read.placements[1], row.expected);
  }
}

TEST_F(PlacementTest, AClippingLayerReachesOnlyItsOwnPortsObjects) {
  // The callback is a plain function pointer and cannot capture, so the other port travels through
  // the client pointer.
  struct Asking {
    const Canvas* other = nullptr;
  };
  const auto name = [](void* client, LigoContainer*, uint32_t, uint32_t*) -> LigoStringAtom* {
    const Canvas& other = *static_cast<Asking*>(client)->other;
    // Draws while the first port is in the middle of its text, which puts a foreign placement
    // between the layer and what the layer clips.
    other.Paint(quor::RectPath(0, 0, 100, 100), Blue());
    other.timeline.FlushGraphics();
    return nullptr;
  };
  const Page page;
  const Canvas other = page.movie.OpenPort(page.frame);
  // Far above the depths that the clipped port uses, so the two do not collide.
  other.timeline.SetCurrentDepth(100);
  Asking asking = {&other};
  {
    const Canvas canvas =
        page.movie.OpenPort(page.frame, nullptr,
                            Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(
                                &asking, nullptr, name)));
    canvas.ClipPath(quor::RectPath(10, 10, 20, 20));
    canvas.SetBlendingMode(kQuorBlendHue);
    canvas.SetPaint(Red());
    canvas.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"clipped", {.size = 40}));
    EXPECT_EQ(canvas.TakeError(), "");
  }
  EXPECT_EQ(other.TakeError(), "");
  const swf::Movie read = page.Read();
  EXPECT_NO_THROW(swf::CheckReferences(read));
  // The layer reaches depth 3, where the wrapper lies, and not 100. The fill at 100 comes second
  // because the callback flushed it before the wrapper was placed.
  std::vector<std::pair<int, std::optional<int>>> placed;
  for (const Placement& placement : read.placements) placed.emplace_back(placement.depth, placement.clip_depth);
  // The layer, the text's wrapper, whose text took depth 2 inside it, and the other port's fill.
  EXPECT_THAT(placed, ElementsAre(Pair(1, 3), Pair(100, std::nullopt), Pair(3, std::nullopt)));
}

}  // namespace
}  // namespace test
