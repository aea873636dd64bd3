/*
 * Builds small movies from clips, buttons and display objects, plays the exported SWF up to a
 * frame counted from 1, and compares colours at single spots. A clip is drawn through a port
 * between BeginDefinition and EndDefinition; its objects are then given a depth and shown, updated
 * or removed on frames. What a frame shows stays on later frames until one of them changes it.
 * Refused calls leave reports, which TakeReports returns and clears, so a test has to take them
 * before the calls it wants to judge.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "tests/player/scene.h"

namespace test {
namespace {

class MovieScene : public SceneTest {
 protected:
  /// A clip that shows a bar from its origin, 40 units along x and 10 along y.
  MovieClip Bar(LigoContainer* paint) const {
    MovieClip clip = page_.frame.NewMovieClip();
    clip.BeginDefinition();
    {
      // The block ends the port's life before EndDefinition closes the clip.
      const Canvas canvas = page_.movie.OpenPort(clip.NewFrame(), page_.frame);
      // Without the port's matrix, y runs down from the clip's origin, while spots and page
      // drawings count y upwards from the foot of the stage. On a stage 100 high, a bar at y 0 to
      // 10 is therefore found at spots from 90 to 100.
      canvas.state.SetMatrix(nullptr);
      canvas.Paint(quor::RectPath(0, 0, 40, 10), paint);
    }
    clip.EndDefinition();
    return clip;
  }
};

TEST_F(MovieScene, ObjectsAreShownMovedAndRemoved) {
  page_.movie.SetBackgroundColor(1, 1, 0);
  const DisplayObject red = Bar(Red()).NewObject();
  const DisplayObject blue = Bar(Blue()).NewObject();
  red.SetDepth(2);
  blue.SetDepth(1);
  // The bar now covers x 20 to 60 and spots from y 85 to 95, so it overlaps the red one.
  blue.Translate(20, 5);
  page_.frame.Show(red);
  page_.frame.Show(blue);

  const Frame second = page_.movie.NewFrame();
  // The steps apply in the order of the calls: the bar becomes 80 by 10, turns to x -10 to 0 and y
  // 0 to 80, and lands on x 140 to 150 and y 10 to 90. Moving it before the turn would swing it
  // elsewhere.
  red.Scale(2, 1);
  red.Rotate(std::numbers::pi_v<float> / 2);
  red.Translate(150, 10);
  second.Update(red);
  second.Remove(blue);

  // At (30, 92) both bars lie, and red wins by its greater depth although blue was shown after it.
  Expect({{30, 92, kRed}, {50, 90, kBlue}, {145, 20, kYellow}});
  ExpectSpots(Play("MovieScene.SecondFrame", page_.ToSwf(), 2),
              {{30, 92, kYellow}, {50, 90, kYellow}, {145, 85, kRed}, {145, 15, kRed}, {155, 50, kYellow}});
}

TEST_F(MovieScene, EachFrameOfAnAnimationShowsOnlyItsOwnDrawing) {
  // Bands 40 units wide and 60 high, drawn in a clip for each frame that the next frame removes. The clip's port has
  // the stage's user space.
  struct Band {
    float x;
    Handle paint;
    Rgb color;
  };
  const Rgb cyan = {0, 255, 255};
  const std::vector<std::vector<Band>> frames = {{{0, Red(), kRed}, {40, Green(), kGreen}},
                                                 {{80, Blue(), kBlue}},
                                                 {{120, quor::Rgb(1, 1, 0), kYellow}, {160, quor::Rgb(0, 1, 1), cyan}}};
  std::optional<DisplayObject> shown;
  for (const std::vector<Band>& bands : frames) {
    // The first pass uses the frame that the page already has; a new one is added for each further
    // pass.
    const Frame frame = shown ? Frame(page_.movie.NewFrame()) : page_.frame;
    const MovieClip clip = frame.NewMovieClip();
    clip.BeginDefinition();
    {
      const Canvas canvas = page_.movie.OpenPort(clip.NewFrame(), frame);
      for (const Band& band : bands) canvas.Paint(quor::RectPath(band.x, 0, band.x + 40, 60), band.paint);
      EXPECT_EQ(canvas.TakeError(), "");
    }
    clip.EndDefinition();
    const DisplayObject object = clip.NewObject();
    object.SetDepth(1);
    // Both objects use depth 1, so the old one has to leave before the new one is shown.
    if (shown) frame.Remove(*shown);
    frame.Show(object);
    shown.emplace(object);
  }

  SaveExports(SceneName(), page_);
  const Bytes swf = page_.ToSwf();
  for (size_t number = 1; number <= frames.size(); ++number) {
    SCOPED_TRACE("frame " + std::to_string(number));
    const Picture picture = Play(SceneName() + ".frame" + std::to_string(number), swf, static_cast<int>(number));
    // Looks at the bands of all frames in each picture. A band left over from an earlier frame, or
    // one that shows too soon, is found as a colour where white is due.
    for (size_t drawn_on = 1; drawn_on <= frames.size(); ++drawn_on) {
      for (const Band& band : frames[drawn_on - 1]) {
        // The middle of the band, so 20 for the one at 0. The spot at y 80 lies above the bands,
        // which end at 60.
        const int x = static_cast<int>(band.x) + 20;
        ExpectSpots(picture, {{x, 30, drawn_on == number ? band.color : kWhite}, {x, 80, kWhite}});
      }
    }
  }
}

TEST_F(MovieScene, WhatAFrameHoldsStaysUntilAFrameRemovesOrReplacesIt) {
  // Frame 1 fills red and green and shows a yellow clip. A port of its own on frame 2 and one on frame 3 are refused
  // the depth that frame 1 holds; frame 3 is refused another clip at the yellow one's depth, and moves the yellow one.
  const auto band_clip = [&](const Frame& frame, LigoContainer* paint) {
    const MovieClip clip = frame.NewMovieClip();
    clip.BeginDefinition();
    {
      const Canvas canvas = page_.movie.OpenPort(clip.NewFrame(), frame);
      canvas.Paint(quor::RectPath(160, 0, 200, 60), paint);
    }
    clip.EndDefinition();
    return clip;
  };
  // The clip's bar lies at x 160 to 200, and dx moves it from there: -80 would give 80 to 120, and
  // -40 gives 120 to 160.
  const auto show_at_2 = [](const Frame& frame, const MovieClip& clip, float dx) {
    const DisplayObject object = clip.NewObject();
    object.SetDepth(2);
    object.Translate(dx, 0);
    frame.Show(object);
  };
  page_.FillRect(0, 0, 40, 60, Red());
  page_.FillRect(40, 0, 80, 60, Green());
  // Puts the two rectangles on frame 1 now, at depth 1, before the other frames try for that
  // depth.
  page_.canvas.timeline.FlushGraphics();
  const MovieClip yellow = band_clip(page_.frame, quor::Rgb(1, 1, 0));
  show_at_2(page_.frame, yellow, 0);
  const Frame second(page_.movie.NewFrame());
  const Frame third(page_.movie.NewFrame());
  for (const Frame* frame : {&second, &third}) {
    const Canvas canvas = page_.movie.OpenPort(*frame, *frame);
    canvas.Paint(quor::RectPath(80, 0, 120, 60), Blue());
    canvas.timeline.FlushGraphics();
    // A port on a later frame starts at depth 1 as well, which the page's drawing still holds
    // there. The blue is dropped, so x 100 stays white in all three pictures.
    EXPECT_EQ(canvas.TakeError(), "depth 1 is held by an earlier frame");
  }
  // Throws away what the refused ports have reported, so that the next check sees the clip's
  // refusal alone.
  TakeReports();
  show_at_2(third, band_clip(third, Blue()), -80);
  EXPECT_THAT(TakeReports(), ElementsAre("Invalid Depth"));
  // A new object, but of the clip that already holds depth 2. That makes it a move, where the blue
  // clip was refused.
  show_at_2(third, yellow, -40);

  SaveExports(SceneName(), page_);
  const Bytes swf = page_.ToSwf();
  for (int number = 1; number <= 3; ++number) {
    SCOPED_TRACE("frame " + std::to_string(number));
    const Picture picture = Play(SceneName() + ".frame" + std::to_string(number), swf, number);
    const bool moved = number == 3;
    ExpectSpots(picture, {{20, 30, kRed},
                          {60, 30, kGreen},
                          {100, 30, kWhite},
                          {140, 30, moved ? kYellow : kWhite},
                          {180, 30, moved ? kWhite : kYellow}});
  }
}

TEST_F(MovieScene, AChangeOrARemovalTakesOnlyItsOwnObject) {
  // Each case draws on three frames in a column 40 units wide of its own, at a depth of its own, in any order. What
  // players would take otherwise than it says is refused, or left out where a later frame's change is made so by an
  // earlier call. The bars lie along the top of the stage unless moved down.
  const Frame first = page_.frame;
  const Frame second = page_.movie.NewFrame();
  const Frame third = page_.movie.NewFrame();
  // Makes a new object on each call, so two calls with the same clip and depth give two objects of
  // one character.
  const auto object_at = [](const MovieClip& clip, uint32_t depth, float x) {
    const DisplayObject object = clip.NewObject();
    object.SetDepth(depth);
    object.Translate(x, 0);
    return object;
  };
  struct Case {
    std::string what;
    std::function<void()> draw;
    // The messages in the order of the refused calls; empty where a change is dropped without a
    // word.
    std::vector<std::string> reports;
    int x;
    std::array<Rgb, 3> top;                               // What each frame shows at the column's top.
    std::array<Rgb, 3> lower = {kWhite, kWhite, kWhite};  // And 30 units below.
  };
  const std::vector<Case> cases = {
      {"another character's object at the depth",
       [&] {
         page_.FillRect(0, 90, 40, 100, Red());
         page_.canvas.timeline.FlushGraphics();
         const DisplayObject unshown = object_at(Bar(Green()), 1, 0);
         // Red holds depth 1 and the green object was not shown there, so both calls are refused,
         // which gives the two equal reports.
         second.Update(unshown);
         second.Remove(unshown);
       },
       {"depth 1 is held by another character's object", "depth 1 is held by another character's object"},
       0,
       {kRed, kRed, kRed}},
      {"a removal before a later frame's take-over",
       [&] {
         const MovieClip blue = Bar(Blue());
         const DisplayObject shown = object_at(blue, 5, 40);
         first.Show(shown);
         // A second object of the same clip takes over the depth. The removal on frame 2 comes
         // last and still counts: frame 2 is empty, and frame 3 has to place its object anew.
         third.Show(object_at(blue, 5, 40));
         second.Remove(shown);
       },
       {},
       40,
       {kBlue, kWhite, kBlue}},
      {"another character on an earlier frame than a removal, which is left out",
       [&] {
         // Depth 7 is still empty at this moment, so nothing is reported. Once red is shown on
         // frame 1, the removal names another character and is left out, and red stays on all
         // three frames.
         third.Remove(object_at(Bar(Blue()), 7, 80));
         first.Show(object_at(Bar(Red()), 7, 80));
       },
       {},
       80,
       {kRed, kRed, kRed}},
      {"an update after a removal",
       [&] {
         const DisplayObject shown = object_at(Bar(quor::Rgb(1, 1, 0)), 9, 120);
         first.Show(shown);
         second.Remove(shown);
         shown.Translate(0, 30);
         // Frame 2 has already emptied the depth, so the contradiction is known at this call and
         // is reported.
         third.Update(shown);
       },
       {"depth 9 holds no object on the frame"},
       120,
       {kYellow, kWhite, kWhite}},
      {"a removal before a later frame's update, which is left out",
       [&] {
         const DisplayObject shown = object_at(Bar(Green()), 11, 160);
         first.Show(shown);
         shown.Translate(0, 30);
         third.Update(shown);
         // Leads to the same timeline as the row above, but here the update was valid when it was
         // made. The later removal silently takes it away.
         second.Remove(shown);
       },
       {},
       160,
       {kGreen, kWhite, kWhite}},
  };
  for (const Case& row : cases) {
    // The rows draw into one movie, so they need columns and depths of their own. Taking the
    // reports after each row ties them to it.
    row.draw();
    EXPECT_EQ(TakeReports(), row.reports) << row.what;
  }

  SaveExports(SceneName(), page_);
  const Bytes swf = page_.ToSwf();
  for (size_t number = 0; number < 3; ++number) {
    const Picture picture =
        Play(SceneName() + ".frame" + std::to_string(number + 1), swf, static_cast<int>(number + 1));
    for (const Case& row : cases) {
      SCOPED_TRACE(row.what + ", frame " + std::to_string(number + 1));
      // An object moved down by 30 is met at 65 instead of 95.
      ExpectSpots(picture, {{row.x + 20, 95, row.top[number]}, {row.x + 20, 65, row.lower[number]}});
    }
  }
}

TEST_F(MovieScene, ATimelineShowsTheSameWhateverTheOrderOfItsCalls) {
  // Each timeline draws on three frames, in a column 30 units wide and at depths of its own. It is built twice, each
  // time with the others in a movie of their own: once in frame order, and once in the order that its row gives. Both
  // must show on each frame what the host put there. Bars lie along the top of the stage unless moved down by 30.
  constexpr float kColumn = 30;
  constexpr float kDown = 30;
  struct Call {
    int frame;  // From 0.
    std::function<void()> act;
  };
  struct Movie {
    // Must come before the frames, whose initialiser uses it. A width of 480 has room for 16
    // columns of 30, so more rows than that need a wider page.
    Page page{10, 480, 100};
    std::array<Frame, 3> frames = {page.frame, page.movie.NewFrame(), page.movie.NewFrame()};

    /// A clip of a bar across the column at x, which the frame `defined_by` defines, else the animation, drawn by a
    /// port whose parent frame is `drawn_on`.
    MovieClip Bar(float x, LigoContainer* paint, std::optional<int> defined_by, int drawn_on) const {
      // Without a frame the animation itself defines the clip. The port's parent frame is chosen
      // apart from that, so the two can differ.
      const MovieClip clip = defined_by ? frames.at(*defined_by).NewMovieClip() : page.movie.NewMovieClip();
      clip.BeginDefinition();
      {
        const Canvas canvas = page.movie.OpenPort(clip.NewFrame(), frames.at(drawn_on));
        canvas.state.SetMatrix(nullptr);
        // The column is part of the drawing and not of the object's position. Objects thus need no
        // move sideways, and one that is not moved down stays exactly at the origin, which some
        // rows depend on.
        canvas.Paint(quor::RectPath(x, 0, x + kColumn, 10), paint);
      }
      clip.EndDefinition();
      return clip;
    }
  };
  /// An object that each call puts where it says, whatever calls came before.
  struct Placed {
    DisplayObject object;
    // Shared, because the calls hold copies of this struct and have to agree on where the object
    // stands.
    std::shared_ptr<float> y = std::make_shared<float>(0);
    void MoveTo(float to) const {
      // Translate adds to the earlier moves, so the difference is passed: going to 30 and back to
      // 0 moves by 30 and then by -30. A call can therefore run first or last and still put the
      // object at the same place.
      object.Translate(0, to - *y);
      *y = to;
    }
  };
  const auto placed = [](const MovieClip& clip, uint32_t depth, float y = 0) {
    const Placed object{clip.NewObject()};
    object.object.SetDepth(depth);
    object.MoveTo(y);
    return object;
  };
  struct Timeline {
    // The calls run after this function has returned, so they capture by value. That copies the
    // Movie as well, and the copied frames still act on the same movie.
    std::string what;
    /// Makes what the calls use, in the column at x and from the depth given on, and answers them in frame order.
    std::function<std::vector<Call>(const Movie&, float x, uint32_t depth)> make;
    // Holds indices into the calls, not frames: {1, 0} makes the second call first.
    std::vector<size_t> order;  // Of the calls, in the other build.
    std::array<Rgb, 3> top;
    std::array<Rgb, 3> lower = {kWhite, kWhite, kWhite};
    // Reports are expected in the build in frame order alone; the other build must have none.
    std::vector<std::string> refused_in_frame_order = {};
  };
  // A row's place sets its column and its depth, place + 1. The messages below that name depths 11
  // and 12 therefore change if a row is put in before theirs.
  const std::vector<Timeline> timelines = {
      {"another object at the origin takes over from a moved one",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const MovieClip clip = movie.Bar(x, Red(), 0, 0);
         const Placed moved = placed(clip, depth, kDown);
         const Placed other = placed(clip, depth);
         // `other` was not moved, yet frame 2 must show it at the top. Its place at the origin has
         // to reach the player and may not be taken over from `moved`, also when frame 2 is drawn
         // first.
         return {{0, [=] { movie.frames[0].Show(moved.object); }}, {1, [=] { movie.frames[1].Show(other.object); }}};
       },
       {1, 0},
       {kWhite, kRed, kRed},
       {kRed, kWhite, kWhite}},
      {"another object at the origin updates a moved one",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const MovieClip clip = movie.Bar(x, Green(), 0, 0);
         const Placed moved = placed(clip, depth, kDown);
         const Placed other = placed(clip, depth);
         // The order is the same in both builds, because an update needs an object at the depth.
         return {{0, [=] { movie.frames[0].Show(moved.object); }}, {1, [=] { movie.frames[1].Update(other.object); }}};
       },
       {0, 1},
       {kWhite, kGreen, kGreen},
       {kGreen, kWhite, kWhite}},
      {"an object moved back to the origin and shown again",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const Placed object = placed(movie.Bar(x, Blue(), 0, 0), depth);
         return {{0,
                  [=] {
                    // Moves and shows in one call, since one object serves both frames. In the
                    // other order this move comes after frame 2's show, which must keep the
                    // position it was made with.
                    object.MoveTo(kDown);
                    movie.frames[0].Show(object.object);
                  }},
                 {1, [=] {
                    object.MoveTo(0);
                    movie.frames[1].Show(object.object);
                  }}};
       },
       {1, 0},
       {kWhite, kBlue, kBlue},
       {kBlue, kWhite, kWhite}},
      {"a clip that frame 3 defines, shown from frame 1",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         // The clip belongs to the last frame but is needed on the first, so its definition has to
         // come ahead of the frame that would normally carry it.
         const Placed object = placed(movie.Bar(x, Blue(), 2, 2), depth);
         return {{0, [=] { movie.frames[0].Show(object.object); }}};
       },
       {0},
       {kBlue, kBlue, kBlue}},
      {"an animation's clip that a port with frame 3 for its parent draws, shown from frame 1",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         // Here the clip is the animation's, and only the drawing inside it is tied to frame 3.
         // What the clip uses must still be there on frame 1.
         const Placed object = placed(movie.Bar(x, Green(), std::nullopt, 2), depth);
         return {{0, [=] { movie.frames[0].Show(object.object); }}};
       },
       {0},
       {kGreen, kGreen, kGreen}},
      {"an animation's clip that shows a clip that frame 3 defines, shown from frame 1",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const MovieClip inner = movie.Bar(x, Red(), 2, 2);
         const MovieClip outer = movie.page.movie.NewMovieClip();
         outer.BeginDefinition();
         // The need for an early definition must pass through the outer clip to the inner one.
         // Depth 1 counts within the outer clip, apart from the depths on the stage.
         Frame(outer.NewFrame()).Show(placed(inner, 1).object);
         outer.EndDefinition();
         const Placed object = placed(outer, depth);
         return {{0, [=] { movie.frames[0].Show(object.object); }}};
       },
       {0},
       {kRed, kRed, kRed}},
      {"an animation's button whose state is a clip that frame 3 defines, shown from frame 1",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const Button button = movie.page.movie.NewButton();
         button.BeginDefinition();
         // The same need, passed on through a button's state instead of a shown object.
         button.SetUpMovie(movie.Bar(x, Green(), 2, 2));
         button.EndDefinition();
         const DisplayObject object = button.NewObject();
         object.SetDepth(depth);
         return {{0, [=] { movie.frames[0].Show(object); }}};
       },
       {0},
       {kGreen, kGreen, kGreen}},
      {"an animation's clip that a port with frame 3 for its parent draws, shown from frame 3",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         // The counterpart of the earlier row: shown where its drawing belongs, the clip must not
         // appear on frames 1 and 2.
         const Placed object = placed(movie.Bar(x, Blue(), std::nullopt, 2), depth);
         return {{2, [=] { movie.frames[2].Show(object.object); }}};
       },
       {0},
       {kWhite, kWhite, kBlue}},
      {"a tween by take-overs, drawn from the last frame to the first",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const MovieClip clip = movie.Bar(x, Red(), 0, 0);
         std::vector<Call> calls;
         for (int frame = 0; frame < 3; ++frame) {
           // A separate object for each frame, with the middle one down by 30. As they are of one
           // clip, each show takes over from the frame before, even when that frame is drawn
           // later.
           const Placed object = placed(clip, depth, frame == 1 ? kDown : 0);
           calls.push_back({frame, [=] { movie.frames.at(frame).Show(object.object); }});
         }
         return calls;
       },
       {2, 1, 0},
       {kRed, kWhite, kRed},
       {kWhite, kRed, kWhite}},
      {"a tween by updates, its last frame first",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const Placed object = placed(movie.Bar(x, Green(), 0, 0), depth);
         std::vector<Call> calls = {{0, [=] { movie.frames[0].Show(object.object); }}};
         for (const int frame : {1, 2}) {
           calls.push_back({frame, [=] {
                              // One object serves all frames, so it is moved as part of the call.
                              // Frame 2's update is made last in the other order and must not
                              // disturb what frame 3 has already been given.
                              object.MoveTo(frame == 1 ? kDown : 0);
                              movie.frames.at(frame).Update(object.object);
                            }});
         }
         return calls;
       },
       {0, 2, 1},
       {kGreen, kWhite, kGreen},
       {kWhite, kGreen, kWhite}},
      {"a removal made after a later frame's update, which is left out",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const Placed object = placed(movie.Bar(x, Blue(), 0, 0), depth);
         return {{0, [=] { movie.frames[0].Show(object.object); }},
                 {1, [=] { movie.frames[1].Remove(object.object); }},
                 {2, [=] {
                    object.MoveTo(kDown);
                    // In frame order the depth is already empty, and this call is refused with a
                    // report. In the other order it is accepted and then dropped by the removal,
                    // so both builds show the same.
                    movie.frames[2].Update(object.object);
                  }}};
       },
       {0, 2, 1},
       {kBlue, kWhite, kWhite},
       {kWhite, kWhite, kWhite},
       {"depth 11 holds no object on the frame"}},
      {"a removal of nothing made before an earlier frame's show of another clip, which it leaves",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const Placed shown = placed(movie.Bar(x, Red(), 0, 0), depth);
         const Placed removed = placed(movie.Bar(x, Blue(), 0, 0), depth);
         return {{0, [=] { movie.frames[0].Show(shown.object); }},
                 {2, [=] { movie.frames[2].Remove(removed.object); }}};
       },
       {1, 0},
       {kRed, kRed, kRed},
       {kWhite, kWhite, kWhite},
       {"depth 12 is held by another character's object"}},
      {"a keyframe after a gap, its removal first",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         const Placed first = placed(movie.Bar(x, Red(), 0, 0), depth);
         const Placed second = placed(movie.Bar(x, Green(), 2, 2), depth);
         return {{0, [=] { movie.frames[0].Show(first.object); }},
                 {1, [=] { movie.frames[1].Remove(first.object); }},
                 {2, [=] { movie.frames[2].Show(second.object); }}};
       },
       {1, 2, 0},
       {kRed, kWhite, kGreen}},
      {"a clip for each frame, as the guide draws them, from the last frame to the first",
       [&](const Movie& movie, float x, uint32_t depth) -> std::vector<Call> {
         std::vector<Placed> shown;
         std::vector<Call> calls;
         for (int frame = 0; frame < 3; ++frame) {
           const Handle paint = frame == 0 ? Red() : frame == 1 ? Green() : Blue();
           shown.push_back(placed(movie.Bar(x, paint, frame, frame), depth));
           // Comes before the show of the same frame, since both use one depth. The vector is
           // copied into the call, and by now it holds this frame's object and the one before.
           if (frame > 0) calls.push_back({frame, [=] { movie.frames.at(frame).Remove(shown[frame - 1].object); }});
           calls.push_back({frame, [=] { movie.frames.at(frame).Show(shown[frame].object); }});
         }
         return calls;
       },
       {3, 4, 1, 2, 0},
       {kRed, kGreen, kBlue}},
  };

  for (const bool in_frame_order : {true, false}) {
    SCOPED_TRACE(in_frame_order ? "in frame order" : "in the other order");
    // A fresh movie for each build, with all rows in it, so that they could also disturb one
    // another.
    const Movie movie;
    for (size_t row = 0; row < timelines.size(); ++row) {
      const Timeline& timeline = timelines[row];
      const std::vector<Call> calls =
          timeline.make(movie, static_cast<float>(row) * kColumn, static_cast<uint32_t>(row) + 1);
      // The build in frame order runs the calls as they come, so a row that lists them otherwise
      // would test the wrong thing.
      ASSERT_TRUE(std::ranges::is_sorted(calls, {}, &Call::frame)) << timeline.what;
      ASSERT_EQ(timeline.order.size(), calls.size()) << timeline.what;
      for (size_t step = 0; step < calls.size(); ++step) calls.at(in_frame_order ? step : timeline.order[step]).act();
      // Taken after each row, so that a report is blamed on the row that caused it.
      EXPECT_EQ(TakeReports(), in_frame_order ? timeline.refused_in_frame_order : std::vector<std::string>())
          << timeline.what;
    }

    const std::string name = SceneName() + (in_frame_order ? ".frame_order" : ".other_order");
    SaveExports(name, movie.page);
    const Bytes swf = movie.page.ToSwf();
    // Looks at the references in the file itself, apart from what the player makes of them.
    EXPECT_NO_THROW(swf::CheckReferences(swf::Read(swf)));
    for (size_t number = 0; number < 3; ++number) {
      const Picture picture = Play(name + ".frame" + std::to_string(number + 1), swf, static_cast<int>(number + 1));
      for (size_t row = 0; row < timelines.size(); ++row) {
        SCOPED_TRACE(timelines[row].what + ", frame " + std::to_string(number + 1));
        // The middle of the column: row 2 starts at 60 and is met at 75.
        const int x = static_cast<int>(static_cast<float>(row) * kColumn) + 15;
        ExpectSpots(picture, {{x, 95, timelines[row].top.at(number)}, {x, 65, timelines[row].lower.at(number)}});
      }
    }
  }
}

TEST_F(MovieScene, AButtonShowsItsUpStateAndAnActionStopsTheMovie) {
  const Button button = page_.frame.NewButton();
  button.BeginDefinition();
  button.SetUpMovie(Bar(Green()));
  button.SetOverMovie(Bar(Red()));
  // The area is not drawn. With the object's move it reaches over the spot (150, 25), which is
  // expected to stay white below.
  button.SetHitArea(page_.movie, 0, 0, 60, 30);
  button.EndDefinition();
  const DisplayObject object = button.NewObject();
  object.SetDepth(1);
  object.Translate(100, 50);
  page_.frame.Show(object);
  // Stops the movie on frame 1. Frame 2 removes the button, so the green spot is still found only
  // because playing towards frame 2 does not get there.
  page_.frame.AddAction(NewBuffer(Bytes{0x07, 0}), false, nullptr);
  Frame(page_.movie.NewFrame()).Remove(object);

  const EventSound sound = page_.movie.NewEventSound();
  // Format, count and data are set before BeginDefinition, unlike a clip's drawing, which comes
  // after it.
  sound.SetSoundFormat(3);
  sound.SetSampleCount(4);
  sound.SetSoundData(NewBuffer(Bytes{1, 2, 3, 4}));
  sound.BeginDefinition();
  sound.EndDefinition();
  // The sound and the binary data add nothing to see; the movie has to play unchanged with them on
  // its first frame.
  page_.frame.StartSound(sound.NewSoundObject());
  page_.frame.AddBinaryData(NewBuffer(Bytes{1}), NewAtom("Data"));
  ExpectSpots(Play("MovieScene.Button", page_.ToSwf(), 2), {{120, 45, kGreen}, {150, 25, kWhite}});
}

TEST_F(MovieScene, AVersionFourMovieHasShapesOfSeveralColours) {
  const Page page(100);
  page.FillRect(0, 0, 50, 50, Red());
  page.FillRect(50, 50, 100, 100, Blue());
  // The third spot lies in a quarter that neither rectangle covers, so a fill that spreads beyond
  // its own edges would be noticed.
  ExpectSpots(PlayPage(page), {{25, 25, kRed}, {75, 75, kBlue}, {25, 75, kWhite}});
}

}  // namespace
}  // namespace test
