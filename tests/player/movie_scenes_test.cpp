#include <array>
#include <functional>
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
      const Canvas canvas = page_.movie.OpenPort(clip.NewFrame(), page_.frame);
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
  blue.Translate(20, 5);
  page_.frame.Show(red);
  page_.frame.Show(blue);

  const Frame second = page_.movie.NewFrame();
  red.Scale(2, 1);
  red.Rotate(std::numbers::pi_v<float> / 2);
  red.Translate(150, 10);
  second.Update(red);
  second.Remove(blue);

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
    if (shown) frame.Remove(*shown);
    frame.Show(object);
    shown.emplace(object);
  }

  SaveExports(SceneName(), page_);
  const Bytes swf = page_.ToSwf();
  for (size_t number = 1; number <= frames.size(); ++number) {
    SCOPED_TRACE("frame " + std::to_string(number));
    const Picture picture = Play(SceneName() + ".frame" + std::to_string(number), swf, static_cast<int>(number));
    for (size_t drawn_on = 1; drawn_on <= frames.size(); ++drawn_on) {
      for (const Band& band : frames[drawn_on - 1]) {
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
  const auto show_at_2 = [](const Frame& frame, const MovieClip& clip, float dx) {
    const DisplayObject object = clip.NewObject();
    object.SetDepth(2);
    object.Translate(dx, 0);
    frame.Show(object);
  };
  page_.FillRect(0, 0, 40, 60, Red());
  page_.FillRect(40, 0, 80, 60, Green());
  page_.canvas.timeline.FlushGraphics();
  const MovieClip yellow = band_clip(page_.frame, quor::Rgb(1, 1, 0));
  show_at_2(page_.frame, yellow, 0);
  const Frame second(page_.movie.NewFrame());
  const Frame third(page_.movie.NewFrame());
  for (const Frame* frame : {&second, &third}) {
    const Canvas canvas = page_.movie.OpenPort(*frame, *frame);
    canvas.Paint(quor::RectPath(80, 0, 120, 60), Blue());
    canvas.timeline.FlushGraphics();
    EXPECT_EQ(canvas.TakeError(), "depth 1 is held by an earlier frame");
  }
  TakeReports();
  show_at_2(third, band_clip(third, Blue()), -80);
  EXPECT_THAT(TakeReports(), ElementsAre("Invalid Depth"));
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
  const auto object_at = [](const MovieClip& clip, uint32_t depth, float x) {
    const DisplayObject object = clip.NewObject();
    object.SetDepth(depth);
    object.Translate(x, 0);
    return object;
  };
  struct Case {
    std::string what;
    std::function<void()> draw;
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
         third.Show(object_at(blue, 5, 40));
         second.Remove(shown);
       },
       {},
       40,
       {kBlue, kWhite, kBlue}},
      {"another character on an earlier frame than a removal, which is left out",
       [&] {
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
         second.Remove(shown);
       },
       {},
       160,
       {kGreen, kWhite, kWhite}},
  };
  for (const Case& row : cases) {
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
      ExpectSpots(picture, {{row.x + 20, 95, row.top[number]}, {row.x + 20, 65, row.lower[number]}});
    }
  }
}

TEST_F(MovieScene, AButtonShowsItsUpStateAndAnActionStopsTheMovie) {
  const Button button = page_.frame.NewButton();
  button.BeginDefinition();
  button.SetUpMovie(Bar(Green()));
  button.SetOverMovie(Bar(Red()));
  button.SetHitArea(page_.movie, 0, 0, 60, 30);
  button.EndDefinition();
  const DisplayObject object = button.NewObject();
  object.SetDepth(1);
  object.Translate(100, 50);
  page_.frame.Show(object);
  page_.frame.AddAction(NewBuffer(Bytes{0x07, 0}), false, nullptr);
  Frame(page_.movie.NewFrame()).Remove(object);

  const EventSound sound = page_.movie.NewEventSound();
  sound.SetSoundFormat(3);
  sound.SetSampleCount(4);
  sound.SetSoundData(NewBuffer(Bytes{1, 2, 3, 4}));
  sound.BeginDefinition();
  sound.EndDefinition();
  page_.frame.StartSound(sound.NewSoundObject());
  page_.frame.AddBinaryData(NewBuffer(Bytes{1}), NewAtom("Data"));
  ExpectSpots(Play("MovieScene.Button", page_.ToSwf(), 2), {{120, 45, kGreen}, {150, 25, kWhite}});
}

TEST_F(MovieScene, AVersionFourMovieHasShapesOfSeveralColours) {
  const Page page(100);
  page.FillRect(0, 0, 50, 50, Red());
  page.FillRect(50, 50, 100, 100, Blue());
  ExpectSpots(PlayPage(page), {{25, 25, kRed}, {75, 75, kBlue}, {25, 75, kWhite}});
}

}  // namespace
}  // namespace test
