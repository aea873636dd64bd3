#include <functional>
#include <set>
#include <utility>

#include "tests/support/fixture.h"

namespace test {
namespace {

using swf::Placement;

/// Fails unless each frame places one character at a depth at most, and each clipping layer reaches only depths that
/// its frame places after it.
void ExpectOneObjectToADepth(const swf::Timeline& timeline) {
  std::set<std::pair<int, int>> placed;
  for (auto placement = timeline.placements.begin(); placement != timeline.placements.end(); ++placement) {
    if (!placement->id) continue;
    EXPECT_TRUE(placed.emplace(placement->frame, placement->depth).second) << "depth " << placement->depth;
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
    for (const auto& [id, sprite] : read.sprites) ExpectOneObjectToADepth(sprite);
    ASSERT_FALSE(read.placements.empty());
    EXPECT_EQ(read.placements.front().depth, 1);
    EXPECT_EQ(read.shapes.at(read.placements.front().id.value()).layers.at(0).fills.at(0).color, (swf::Rgba{255}));
  }
}

TEST_F(PlacementTest, WhatTookTheLockedDepthKeepsIt) {
  const Page page;
  page.canvas.BeginGroup(filter_, graphic_);
  page.canvas.BeginGroup(filter_, graphic_);
  page.canvas.EndGroup(filter_);
  page.canvas.EndGroup(filter_);
  page.FillRect(0, 0, 1, 1, Red());
  // Each graphic is a clip, with the shape of its port after it.
  EXPECT_THAT(page.Read().placements,
              ElementsAre(Placement{.code = 26, .depth = 1, .id = 1}, Placement{.code = 26, .depth = 2, .id = 3},
                          Placement{.code = 26, .depth = 3, .id = 5}));
}

}  // namespace
}  // namespace test
