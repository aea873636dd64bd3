/*
 * Draws groups through a port, then reads the finished movie back and checks its placements,
 * shapes and sprites. A transparency group becomes a sprite under a clip of its bounds, a blend
 * mode group marks what is placed inside it, and a filter group gives way to a ready-made graphic.
 * Failures are picked up with TakeError, and graphics state levels show whether starts and ends
 * stayed paired. Expected ids and depths are literal, so one more draw call in a test shifts the
 * numbers after it.
 */
#include "tests/support/fixture.h"

namespace test {
namespace {

using swf::Placement;

class GroupsTest : public ModuleTest {
 protected:
  // The fill reaches to 100 on both axes, past the small bounds the tests pass, so the group's
  // bounds rather than the fill's decide what shows.
  void FillGroup(VantleRect bounds, bool layer = false) const {
    page_.StartGroup(bounds, layer);
    page_.FillRect(0, 0, 100, 100, Red());
    canvas_.EndTransparencyGroup();
  }

  // Must stay above canvas_, which refers into it: members are initialised in the order they are
  // declared.
  Page page_;
  const Canvas& canvas_ = page_.canvas;
  Atom blend_mode_ = NewAtom("BlendMode");
  Atom filter_ = NewAtom("FilterAttributes");
};

// Red, green, blue and alpha factors in 256ths, so an alpha of 0.5 comes out as 128 and the
// colours are untouched.
constexpr std::array kHalf = {256, 256, 256, 128};

TEST_F(GroupsTest, AGroupIsAClipUnderALayerOfItsBounds) {
  canvas_.SetAlpha(0.5F, 0);
  FillGroup({10, 20, 0, 5});
  canvas_.SetAlpha(1, 0);
  FillGroup({0, 0, 9, 9}, true);
  canvas_.SetBlendingMode(kQuorBlendMultiply);
  FillGroup({0, 0, 9, 9}, true);
  canvas_.SetBlendingMode(kQuorBlendHue);
  FillGroup({0, 0, 9, 9});

  const swf::Movie read = page_.Read();
  ASSERT_THAT(read.placements, SizeIs(8));
  // Each group uses three ids and three depths. Ids 1 to 3 go to the sprite, the shape inside it
  // and the clip; depths 1 to 3 go to the inner shape, the clip and the sprite. Hence the fourth
  // group's sprite has id 10 and depth 12.
  EXPECT_EQ(read.placements[0], (Placement{.code = 26, .depth = 2, .id = 3, .clip_depth = 3}));
  EXPECT_EQ(read.placements[1], (Placement{.code = 70, .depth = 3, .id = 1, .multiply = kHalf, .blend_mode = 2}));
  // Blend mode 2 is SWF's layer and 3 its multiply. The second group gets layer from its argument
  // alone, at full alpha, and in the third multiply takes that place.
  EXPECT_EQ(read.placements[3].blend_mode, 2);
  EXPECT_EQ(read.placements[5].blend_mode, 3);
  // SWF has no hue mode, so the group is placed without a blend mode and the mode's name is kept
  // as the placement's name.
  EXPECT_EQ(read.placements[7], (Placement{.code = 26, .depth = 12, .id = 10, .name = "Hue"}));
  // The first group's corners are given in reverse, yet its clip starts at the lower left, x 0 and
  // y 5. With y counted from the top of a page 100 high that is 95 points, or 1900 twips.
  EXPECT_EQ(read.shapes.at(3).layers[0].edges[0], (swf::Edge{swf::EdgeKind::Move, 0, 1900, 0, 0, 0, 1, 1}));

  // Inside, the state starts afresh.
  EXPECT_EQ(read.shapes.at(2).layers[0].fills[0].color.a, 255);
  // Sprite 7 is the multiply group. The shape in it is placed without a blend mode, or multiply
  // would apply twice.
  EXPECT_THAT(read.sprites.at(7).placements, ElementsAre(Placement{.code = 26, .depth = 7, .id = 8}));
}

TEST_F(GroupsTest, AnEmptyGroupIsFreedUnlessTheHostHasPutSomethingInIt) {
  const MovieClip own = page_.movie.NewMovieClip();
  own.BeginDefinition();
  own.EndDefinition();
  const auto empty_group = [&] {
    page_.StartGroup();
    canvas_.EndTransparencyGroup();
    return Alive(Resource::Block);
  };
  // The first round sets the baseline, so blocks that are allocated once and kept do not count;
  // the second must then leave the number as it was.
  const int64_t blocks = empty_group();
  EXPECT_EQ(empty_group(), blocks);

  page_.StartGroup();
  const Frame kept = canvas_.timeline.GetCurrentFrame();
  canvas_.EndTransparencyGroup();
  kept.Show(own.NewObject());  // Too late, but harmless.
  // The one sprite definition (39) is the host's own clip. No placement tag appears, so the group
  // and its clip have left no trace in the frame.
  EXPECT_THAT(page_.Read().Codes(), ElementsAre(69, 9, 39, 1, 0));

  page_.StartGroup();
  // The same call as before, but made while the group is open. The group now counts as filled and
  // is placed together with its clip.
  Frame(canvas_.timeline.GetCurrentFrame()).Show(own.NewObject());
  canvas_.EndTransparencyGroup();
  EXPECT_THAT(page_.Read().placements, SizeIs(2));
}

TEST_F(GroupsTest, LaterChildrenOfAKnockoutGroupEraseThoseTheyOverlap) {
  page_.StartGroup({0, 0, 100, 100}, false, true);
  canvas_.SetAlpha(0.5F, 0);
  FillGroup({0, 0, 20, 20});
  canvas_.SetAlpha(1, 0);
  FillGroup({10, 10, 30, 30});
  // Meets the second child only along x = 30. Sharing an edge is not overlapping, so this child
  // must erase nothing.
  FillGroup({30, 0, 40, 40});
  canvas_.EndTransparencyGroup();

  const swf::Movie read = page_.Read();
  // The first child is overlapped, so its depth 2 now holds a new sprite, 8, which takes over the
  // half alpha and the layer mode. The other two children stay as they were.
  EXPECT_THAT(
      read.sprites.at(1).placements,
      ElementsAre(Placement{.code = 70, .depth = 2, .id = 8, .multiply = kHalf, .blend_mode = 2, .filter_count = 1},
                  Placement{.code = 26, .depth = 4, .id = 4}, Placement{.code = 26, .depth = 6, .id = 6}));
  // Sprite 8 holds the first child and, above it, the second one again in mode 12, erase. Erase
  // cuts only into an enclosing layer, which is why sprite 8 is placed with mode 2.
  EXPECT_THAT(read.sprites.at(8).placements, ElementsAre(Placement{.code = 26, .depth = 1, .id = 2},
                                                         Placement{.code = 70, .depth = 2, .id = 4, .blend_mode = 12}));
}

TEST_F(GroupsTest, ASoftMaskIsABitmapOfLuminancesOnThePaddedBounds) {
  // Four stripes, each two points wide, put one known colour under each column that is sampled
  // below.
  const Handle stripes = quor::DisplayList({{quor::RectPath(10, 0, 12, 40), Red()},
                                            {quor::RectPath(12, 0, 14, 40), Green()},
                                            {quor::RectPath(14, 0, 16, 40), Blue()},
                                            {quor::RectPath(16, 0, 18, 40), quor::Rgb(1, 1, 1)}});
  canvas_.SetPaint(quor::SoftMask(stripes, {0, 0, 40, 40}));
  FillGroup({10, 20, 20, 30});
  // The function maps 1 to 0 and 0 to 1, so this mask is the first one inverted. The white
  // backdrop makes the area outside the stripes 0 as well.
  canvas_.SetPaint(quor::SoftMask(stripes, {0, 0, 40, 40},
                                  {.backdrop = {1, 1, 1}, .transfer = quor::ExponentialFunction({1}, {0})}));
  FillGroup({10, 20, 20, 30});

  const swf::Movie read = page_.Read();
  const auto row_of = [&](int id) {
    const swf::Bitmap& mask = read.bitmaps.at(id);
    // The group is 10 points wide with 4 of padding on each side: 18 points at 4 pixels each make
    // 72.
    EXPECT_EQ(std::pair(mask.width, mask.height), std::pair(72, 72));
    std::vector<int> levels;
    // The pixels follow a colour table of 256 entries of 4 bytes, hence 1024. Column x lies at 6 +
    // x / 4 points: 4 falls left of the stripes at 7, and 20 falls in the red one at 11.
    for (const size_t x : {4, 20, 28, 36, 44}) levels.push_back(mask.data[1024 + x]);
    return levels;
  };
  // Luminance weights of about 0.3, 0.59 and 0.11 turn pure red, green and blue into 76, 150 and
  // 28 of 255.
  EXPECT_THAT(row_of(3), ElementsAre(0, 76, 150, 28, 255));
  EXPECT_THAT(row_of(9), testing::Pointwise(testing::FloatNear(1), {0, 179, 105, 227, 0}));
  EXPECT_EQ(read.shapes.at(4).layers[0].fills.at(0).matrix, (swf::Matrix{5, 0, 0, 5, 6 * 20, 16 * 20}));
  // Mode 11 is SWF's alpha mode: the mask, placed above the group's content, cuts it by its own
  // alpha. That needs a layer around it, which the placement in sprite 5 supplies.
  EXPECT_EQ(read.sprites.at(1).placements.at(1).blend_mode, 11);
  EXPECT_THAT(read.sprites.at(5).placements,
              ElementsAre(Placement{.code = 70, .depth = 3, .id = 1, .blend_mode = 2, .filter_count = 1}));
}

TEST_F(GroupsTest, UnpairedCallsDoNoHarm) {
  canvas_.GSave();
  canvas_.EndTransparencyGroup();
  EXPECT_EQ(canvas_.TakeError(), "no transparency group is open");
  canvas_.EndGroup(filter_);
  // Neither stray end may pop the host's save, so the level is still the one that GSave made.
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 2U);

  // An error inside a group makes the port ignore its end. Its content is still in the movie afterwards.
  {
    const Canvas canvas = page_.movie.OpenPort(page_.frame);
    const VantleRect bounds = {0, 0, 9, 9};
    canvas.SetAlpha(0.5F, 0);
    canvas.StartTransparencyGroup(&bounds, nullptr, 0, 0);
    canvas.GSave();
    canvas.FillPath(quor::RectPath(0, 0, 1, 1));
    // There is no current point here, and that is the error which makes the port ignore the end
    // below.
    canvas.LineTo(0, 0);
    canvas.EndTransparencyGroup();
  }
  const swf::Movie read = page_.Read();
  EXPECT_THAT(read.sprites.at(1).placements, SizeIs(1));
  EXPECT_EQ(read.placements.at(1).multiply, kHalf);

  // A filter group's end restores only the save that its start made, not one that took its place.
  canvas_.BeginGroup(filter_, quor::FilterDictionary(quor::DisplayList({})));
  // After these two calls the level is 3 again, as it was when the group began, so comparing
  // levels alone could not tell the host's save from the group's.
  canvas_.GRestore();
  canvas_.GSave();
  canvas_.EndGroup(filter_);
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 3U);
}

TEST_F(GroupsTest, ABlendModeGroupAppliesToExactlyWhatIsInsideIt) {
  page_.FillRect(0, 0, 1, 1, Red());
  canvas_.BeginGroup(blend_mode_, quor::BlendModeDictionary(8));
  // The innermost group decides, its number is cut to 3, and it also outranks the hue set next:
  // the fill is expected with mode 3.
  canvas_.BeginGroup(blend_mode_, quor::BlendModeDictionary(3.7));
  canvas_.SetBlendingMode(kQuorBlendHue);
  page_.FillRect(0, 0, 1, 1, Red());
  canvas_.SetBlendingMode(kQuorBlendNormal);
  // SWF's modes end at 14. Numbers beyond them, negative ones and NaN must give plain placements
  // without an error, even though these groups are nested in one of mode 3.
  for (const double unknown : {15.0, 1e12, -1.0, double{kNaN}}) {
    canvas_.BeginGroup(blend_mode_, quor::BlendModeDictionary(unknown));
    page_.FillRect(0, 0, 1, 1, Red());
    EXPECT_EQ(canvas_.TakeError(), "") << unknown;
  }
  canvas_.BeginGroup(blend_mode_, quor::BlendModeDictionary(3));
  Withdraw("NoxNumberInterface");
  // With the number interface gone the 9 cannot be read, and the fill inside still gets 3 from the
  // group around it.
  canvas_.BeginGroup(blend_mode_, quor::BlendModeDictionary(9));
  page_.FillRect(0, 0, 1, 1, Red());
  canvas_.EndGroup(blend_mode_);
  canvas_.BeginGroup(NewAtom("blendmode"), nullptr);
  page_.FillRect(0, 0, 1, 1, Red());

  std::vector<int> modes;
  for (const Placement& placement : page_.Read().placements) modes.push_back(placement.blend_mode.value_or(0));
  EXPECT_THAT(modes, ElementsAre(0, 3, 0, 0, 0, 0, 3, 0));
}

TEST_F(GroupsTest, AFilterGraphicTakesThePlaceOfItsGroup) {
  page_.FillRect(0, 0, 1, 1, Red());
  canvas_.BeginGroup(filter_, quor::FilterDictionary(quor::DisplayList({{quor::RectPath(0, 0, 5, 5), Green()}})));
  canvas_.Translate(50, 0);
  page_.FillRect(0, 0, 1, 1, Red());
  page_.StrokeLine(0, 0, 9, 9);
  canvas_.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"x"));
  page_.StartGroup();
  FillGroup({0, 0, 9, 9});
  canvas_.EndTransparencyGroup();
  canvas_.EndGroup(filter_);
  page_.FillRect(0, 0, 1, 1, Blue());

  const swf::Movie read = page_.Read();
  // Blue has id 6, so ids were spent inside the group, but its depth 3 follows the graphic's
  // directly: nothing of the replaced content was placed.
  EXPECT_THAT(read.placements,
              ElementsAre(Placement{.code = 26, .depth = 1, .id = 1}, Placement{.code = 26, .depth = 2, .id = 2},
                          Placement{.code = 26, .depth = 3, .id = 6}));
  EXPECT_THAT(read.shapes, SizeIs(3));
  EXPECT_EQ(read.sprites.at(2).placements.at(0).id, 3);
  // The translation by 50 was made inside the group, and the group's end has undone it.
  EXPECT_EQ(read.shapes.at(6).bounds.x_min, 0);
}

TEST_F(GroupsTest, AFilterGroupMakesNoPortOnceThePortInterfaceIsWithdrawn) {
  Withdraw("QuorSWFNewPortInterface");
  canvas_.BeginGroup(filter_, quor::FilterDictionary(quor::DisplayList({{quor::RectPath(0, 0, 5, 5), Green()}})));
  EXPECT_NE(canvas_.TakeError(), "");

  // The group is open all the same, so that its end pairs with it.
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 2U);
  page_.FillRect(0, 0, 1, 1, Red());
  canvas_.EndGroup(filter_);
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 1U);
  page_.FillRect(0, 0, 1, 1, Blue());
  // The blue square has the first id and the first depth, so neither the failed graphic nor the
  // red square used one up.
  EXPECT_THAT(page_.Read().placements, ElementsAre(Placement{.code = 26, .depth = 1, .id = 1}));
  EXPECT_EQ(page_.Read().shapes.at(1).layers[0].fills[0].color, (swf::Rgba{0, 0, 255}));
}

TEST_F(GroupsTest, AFilterGraphicThatFindsNoIdFailsItsGroupAndPlacesNothing) {
  // One id is left: the graphic's clip takes it, and the shape of the graphic's port finds none.
  for (int i = 1; i < 65535; ++i) ASSERT_TRUE(page_.movie.NewVideoStream());
  canvas_.BeginGroup(filter_, quor::FilterDictionary(quor::DisplayList({{quor::RectPath(0, 0, 5, 5), Green()}})));
  EXPECT_EQ(canvas_.TakeError(), "Invalid ID");
  canvas_.EndGroup(filter_);
  EXPECT_THAT(TakeReports(), IsEmpty()) << "the graphic's port was left to fail on its own";
  EXPECT_THAT(page_.Read().placements, IsEmpty());
}

TEST_F(GroupsTest, AFilterGroupsEndRestoresOneLevel) {
  const auto filter = [] { return quor::FilterDictionary(quor::DisplayList({{quor::RectPath(0, 0, 5, 5), Green()}})); };
  canvas_.SetPaint(Red());
  canvas_.GSave();
  canvas_.SetPaint(Blue());
  canvas_.BeginGroup(filter_, filter());
  canvas_.GSave();
  canvas_.EndGroup(filter_);
  // The level goes from 2 to 3 at the group's start and to 4 at the host's save, and the end takes
  // off just one.
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 3U) << "the host's save inside the group is what the end restores";
  canvas_.GRestore();
  canvas_.Rect(0, 0, 1, 1);
  canvas_.Fill();

  // A save of the group's that the host restored inside it is not restored again.
  canvas_.BeginGroup(filter_, filter());
  canvas_.GRestore();
  canvas_.EndGroup(filter_);
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 2U);
  EXPECT_EQ(canvas_.TakeError(), "");

  const swf::Movie read = page_.Read();
  ASSERT_THAT(read.placements, SizeIs(3));
  // Blue was set before the group, at level 2. Had one level too many been restored, the rectangle
  // would have been red.
  EXPECT_EQ(read.shapes.at(read.placements[1].id.value()).layers.at(0).fills.at(0).color, (swf::Rgba{0, 0, 255}));
}

TEST_F(GroupsTest, ATransparencyGroupAndAFilterGroupThatCrossAreRefused) {
  struct Case {
    const char* name;
    bool filter_inside;
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {"a filter group begun inside", true,
       "a transparency group was ended while a \"FilterAttributes\" group begun inside it was open"},
      {"a transparency group begun inside", false,
       "a \"FilterAttributes\" group was ended while a transparency group begun inside it was open"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // A fresh page for each row, so that ids, levels and pending errors do not carry over.
    const Page page;
    const auto begin_filter = [&] {
      page.canvas.BeginGroup(filter_,
                             quor::FilterDictionary(quor::DisplayList({{quor::RectPath(0, 0, 5, 5), Green()}})));
    };
    const auto end_first = [&] {
      if (row.filter_inside) {
        page.canvas.EndTransparencyGroup();
      } else {
        page.canvas.EndGroup(filter_);
      }
    };
    if (!row.filter_inside) begin_filter();
    page.StartGroup();
    page.FillRect(0, 0, 10, 10, Red());
    if (row.filter_inside) begin_filter();
    const size_t level = page.canvas.state.CurrentGStateLevel();
    end_first();
    // Taking the error also clears it, which the ends below depend on: a port with an error
    // pending ignores them.
    EXPECT_EQ(page.canvas.TakeError(), row.refusal);
    EXPECT_EQ(page.canvas.state.CurrentGStateLevel(), level) << "the refused end changed nothing";

    // Ended the other way round, both groups reach the movie.
    if (row.filter_inside) {
      page.canvas.EndGroup(filter_);
      page.canvas.EndTransparencyGroup();
    } else {
      page.canvas.EndTransparencyGroup();
      page.canvas.EndGroup(filter_);
    }
    EXPECT_EQ(page.canvas.TakeError(), "");
    const swf::Movie read = page.Read();
    EXPECT_NO_THROW(swf::CheckReferences(read));
    // With the filter group outside, the transparency group is part of the content it replaces,
    // and only the graphic's clip is placed.
    ASSERT_THAT(read.placements, SizeIs(row.filter_inside ? 2 : 1));
    if (row.filter_inside) {
      // The group's clipping layer, and the group holding its red square and the filter's clip.
      const swf::Sprite& group = read.sprites.at(read.placements[1].id.value());
      EXPECT_THAT(group.placements, SizeIs(2));
    }
  }
}

}  // namespace
}  // namespace test
