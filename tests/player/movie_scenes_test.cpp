#include <numbers>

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
