/*
 * Drives the module through its handles as a script would, then writes the movie and compares the
 * tags read back from it. Objects are shown, updated and removed on frames, and what a call writes
 * depends on the object at that moment and on what its depth holds. Calls that are refused leave a
 * report, which the tests collect with TakeReports. Expected ids follow the order in which
 * characters were made, starting at 1.
 */
#include <array>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "tests/support/fixture.h"

namespace test {
namespace {

class TimelineTest : public ModuleTest {
 protected:
  // Opens and closes a definition with nothing in between. Handles are copied, but a copy stands
  // for the same character, so a caller may ignore the result and go on with its own handle.
  template <class Character>
  static Character Defined(Character character) {
    character.BeginDefinition();
    character.EndDefinition();
    return character;
  }

  swf::Movie Read() const { return swf::Read(movie_.ToSwf()); }

  // Declared before the frame, which is made from it.
  Movie movie_{100, 100};
  Frame frame_ = movie_.NewFrame();
};

TEST_F(TimelineTest, APlacementTakesTheObjectAsItIsThen) {
  const DisplayObject object = Defined<MovieClip>(movie_.NewMovieClip()).NewObject();
  object.SetDepth(3);
  object.SetName(NewAtom("hero"));
  frame_.Show(object);
  // Positions are written in twentieths, with the fraction dropped: 1.5 gives 30, and -2.09 gives
  // -41.8 and so -41.
  object.Translate(1.5F, -2.09F);
  frame_.Update(object);
  object.Translate(-1.5F, 2.09F);
  frame_.Update(object);
  object.Scale(2, 1);
  // Scales multiply, here to 4 and 3. The quarter turn then moves them off the diagonal, which
  // gives 0, 4, -3, 0.
  object.Scale(2, 3);
  object.Rotate(std::numbers::pi_v<float> / 2);
  frame_.Update(object);
  const VantleMatrix matrix = {1, 0.5F, -0.25F, 2, 3, 4};
  object.SetMatrix(&matrix);
  frame_.Update(object);
  const VantleMatrix collapse = {0, 0, 0, 0, 1, 2};
  object.SetMatrix(&collapse);
  // No placement uses them after an explicit matrix, so they are not refused.
  object.Scale(100, 1);
  object.Rotate(kInfinity);
  object.Translate(1e30F, 0);
  frame_.Update(object);
  frame_.Remove(object);

  const swf::Movie read = Read();
  // An update names only the depth and the new matrix; id and name stay those of the object
  // already there.
  const auto update = [](swf::Matrix to) { return swf::Placement{.code = 26, .move = true, .depth = 3, .matrix = to}; };
  EXPECT_THAT(read.placements, ElementsAre(swf::Placement{.code = 26, .depth = 3, .id = 1, .name = "hero"},
                                           update({.tx = 30, .ty = -41}), update({}), update({0, 4, -3, 0}),
                                           update({1, 0.5, -0.25, 2, 60, 80}), update({0, 0, 0, 0, 20, 40})));
  // Two leading tags, the clip and six placements come before the removal, whose body is id 1 and
  // depth 3.
  EXPECT_EQ(read.tags[9], (swf::Tag{5, false, {1, 0, 3, 0}}));
}

TEST_F(TimelineTest, SkewOnlyAddsAMatrix) {
  const DisplayObject object = Defined<MovieClip>(movie_.NewMovieClip()).NewObject();
  object.Skew(0.5F, 0);
  frame_.Show(object);
  // The skew's 0.5 appears nowhere: the matrix is the identity. What the call changes is that a
  // matrix is written at all, as an untouched object is shown without one.
  EXPECT_EQ(Read().placements.at(0).matrix, swf::Matrix());
}

TEST_F(TimelineTest, ShowingAtADepthOfThePreviousFrameReplacesOrCounts) {
  const DisplayObject clip = Defined<MovieClip>(movie_.NewMovieClip()).NewObject();
  const DisplayObject video = Defined<VideoStream>(movie_.NewVideoStream()).NewObject();
  video.SetDepth(1);
  for (int i = 0; i < 3; ++i) {
    // The fixture's frame serves as the first, so the three frames have the indices 0 to 2.
    const Frame frame = i == 0 ? frame_ : Frame(movie_.NewFrame());
    frame.Show(clip);
    frame.Show(video);
  }
  const auto placed = Read().placements;
  ASSERT_THAT(placed, SizeIs(6));
  // A move keeps the depth's matrix unless it writes one, so it always does.
  EXPECT_EQ(placed[4],
            (swf::Placement{.code = 26, .frame = 2, .move = true, .id = 1, .matrix = swf::Matrix(), .ratio = 2}));
  EXPECT_EQ(placed[5],
            (swf::Placement{.code = 26, .frame = 2, .move = true, .depth = 1, .id = 2, .matrix = swf::Matrix()}));
  EXPECT_FALSE(placed[1].move);

  // One more than 16 bits can hold. SetDepth takes it without a report; the calls that use the
  // depth refuse it, each with its own spelling.
  video.SetDepth(65536);
  frame_.Show(video);
  frame_.Remove(video);
  EXPECT_THAT(TakeReports(), ElementsAre("Invalid Depth", "Invalid depth"));
}

TEST_F(TimelineTest, AFrameHoldsOneObjectAtADepthUntilItIsRemoved) {
  const MovieClip clip = Defined<MovieClip>(movie_.NewMovieClip());
  const DisplayObject first = clip.NewObject();
  const DisplayObject second = clip.NewObject();
  first.SetDepth(1);
  second.SetDepth(1);
  frame_.Show(first);
  // Refused, as the first object holds the depth. So is the next call, although it shows the very
  // object that is there.
  frame_.Show(second);
  frame_.Show(first);
  frame_.Update(first);
  frame_.Remove(first);
  // Accepted now that the removal has freed the depth within the same frame.
  frame_.Show(second);
  const Frame next = movie_.NewFrame();
  // On a new frame the depth can be taken over without a removal, which writes a move with an id.
  // The call after it is refused, since this frame now has its object.
  next.Show(first);
  next.Show(second);
  EXPECT_THAT(TakeReports(), ElementsAre("Invalid Depth", "Invalid Depth", "Invalid Depth"));

  using swf::Placement;
  EXPECT_THAT(
      Read().placements,
      ElementsAre(
          Placement{.code = 26, .depth = 1, .id = 1},
          Placement{.code = 26, .move = true, .depth = 1, .matrix = swf::Matrix()},
          Placement{.code = 26, .depth = 1, .id = 1},
          Placement{.code = 26, .frame = 1, .move = true, .depth = 1, .id = 1, .matrix = swf::Matrix(), .ratio = 1}));
}

TEST_F(TimelineTest, CallsInAnotherOrderWriteWhatFrameOrderWrites) {
  // One depth's calls on four frames, made in frame order and in another, each time in a movie of its own: the two
  // movies must be the same bytes, moves, ratios, matrices and names included. Each call is a frame and what it does.
  using Calls = std::vector<std::pair<int, std::function<void()>>>;
  // The calls are built but not made, so one list can run in either order. The order holds
  // positions in that list and must name each of them once.
  struct Case {
    std::string what;
    std::function<Calls(const std::array<Frame, 4>&, const MovieClip&, const MovieClip&)> make;
    std::vector<size_t> order;
  };
  const auto at_depth = [](const MovieClip& clip) {
    const DisplayObject object = clip.NewObject();
    object.SetDepth(1);
    return object;
  };
  const std::vector<Case> cases = {
      {"take-overs of one clip, from the last frame to the first",
       [&](const auto& frames, const MovieClip& clip, const MovieClip&) {
         Calls calls;
         for (int frame = 0; frame < 4; ++frame) {
           const DisplayObject object = at_depth(clip);
           // A different position on each frame shows whether a placement kept its own matrix.
           object.Translate(static_cast<float>(frame), 0);
           // The frames are captured by reference and must outlive the calls; the object is
           // copied.
           calls.emplace_back(frame, [=, &frames] { frames.at(frame).Show(object); });
         }
         return calls;
       },
       {3, 2, 1, 0}},
      {"an update after a take-over, made before it",
       [&](const auto& frames, const MovieClip& clip, const MovieClip&) {
         // The update keeps the ratio that the depth holds, which the object has only once it took over.
         const DisplayObject object = at_depth(clip);
         return Calls{{0, [=, &frames] { frames[0].Show(object); }},
                      {1, [=, &frames] { frames[1].Show(object); }},
                      {2, [=, &frames] { frames[2].Update(object); }}};
       },
       {0, 2, 1}},
      {"a name that a change left out carried, which the object's next placement carries",
       [&](const auto& frames, const MovieClip& clip, const MovieClip&) {
         const DisplayObject object = at_depth(clip);
         return Calls{{0, [=, &frames] { frames[0].Show(object); }},
                      {1, [=, &frames] { frames[1].Remove(object); }},
                      {2,
                       [=, &frames] {
                         // Part of the step itself, so in both orders the name is set before the
                         // last frame shows the object.
                         object.SetName(NewAtom("hero"));
                         frames[2].Update(object);  // Refused in frame order, and left out in the other.
                       }},
                      {3, [=, &frames] { frames[3].Show(object); }}};
       },
       {0, 2, 1, 3}},
      {"a clip for each frame, from the last frame to the first",
       [&](const auto& frames, const MovieClip& clip, const MovieClip& other) {
         const DisplayObject first = at_depth(clip);
         const DisplayObject second = at_depth(other);
         // The other order removes the second clip from frame 2 before it was shown anywhere.
         // Within a frame the removal still comes before the showing.
         return Calls{{0, [=, &frames] { frames[0].Show(first); }},
                      {1, [=, &frames] { frames[1].Remove(first); }},
                      {1, [=, &frames] { frames[1].Show(second); }},
                      {2, [=, &frames] { frames[2].Remove(second); }},
                      {2, [=, &frames] { frames[2].Show(first); }}};
       },
       {3, 4, 1, 2, 0}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    std::array<Bytes, 2> written;
    for (const bool in_frame_order : {true, false}) {
      const Movie movie(100, 100);
      // All frames exist before the first call, so a call can reach a later frame while the
      // earlier ones are still empty.
      const std::array<Frame, 4> frames = {movie.NewFrame(), movie.NewFrame(), movie.NewFrame(), movie.NewFrame()};
      const Calls calls =
          row.make(frames, Defined<MovieClip>(movie.NewMovieClip()), Defined<MovieClip>(movie.NewMovieClip()));
      for (size_t step = 0; step < calls.size(); ++step) calls.at(in_frame_order ? step : row.order.at(step)).second();
      // Dropped, not compared: the orders may differ in what they refuse, as with the update in
      // the name case.
      TakeReports();
      written[in_frame_order ? 0 : 1] = movie.ToSwf();
    }
    // Two empty results would also be equal.
    ASSERT_THAT(written[0], Not(IsEmpty()));
    EXPECT_EQ(written[0], written[1]);
    if (row.what.starts_with("take-overs")) {
      // A clip counts its placements at the depth.
      const std::vector<swf::Placement> placed = swf::Read(written[1]).placements;
      ASSERT_THAT(placed, SizeIs(4));
      for (size_t frame = 1; frame < 4; ++frame) {
        EXPECT_TRUE(placed[frame].move);
        EXPECT_EQ(placed[frame].ratio, static_cast<int>(frame));
      }
    } else if (row.what.starts_with("a name")) {
      EXPECT_EQ(swf::Read(written[1]).placements.back().name, "hero");
    }
  }
}

TEST_F(TimelineTest, AButtonFillsInItsMissingStates) {
  // Takes id 1 but has no state at all, and is missing from the buttons read back.
  const Button without_up = Defined<Button>(movie_.NewButton());
  const Button button = frame_.NewButton();
  button.BeginDefinition();
  button.SetUpMovie(Defined<MovieClip>(frame_.NewMovieClip()));
  button.SetDownMovie(Defined<MovieClip>(frame_.NewMovieClip()));
  button.EndDefinition();
  const Button with_area = movie_.NewButton();
  const MovieClip face = Defined<MovieClip>(movie_.NewMovieClip());
  with_area.SetUpMovie(face);
  with_area.SetOverMovie(face);
  with_area.SetHitArea(movie_, 0, 0, 10, 5);
  Defined(with_area);

  const swf::Movie read = Read();
  swf::CheckReferences(read);
  using Record = swf::ButtonRecord;
  ASSERT_THAT(read.buttons, SizeIs(2));
  // States are 1 for up, 2 for over, 4 for down and 8 for the hit area. Over falls back to the up
  // clip 3, and the hit area to the down clip 4.
  EXPECT_THAT(read.buttons.at(2).records,
              ElementsAre(Record{1, 3, 1}, Record{2, 3, 1}, Record{4, 4, 1}, Record{8, 4, 1}));
  // Here only down is missing and shows the face, 6. The hit area is a shape of its own, 7.
  EXPECT_THAT(read.buttons.at(5).records,
              ElementsAre(Record{1, 6, 1}, Record{2, 6, 1}, Record{4, 6, 1}, Record{8, 7, 1}));
  // The area of 10 by 5 in twentieths, as left, right, top, bottom.
  EXPECT_EQ(read.shapes.at(7).bounds, (swf::Rect{0, 200, 0, 100}));
}

TEST_F(TimelineTest, HandlesOfAnotherAnimationAreRefused) {
  const Movie other(10, 10);
  const MovieClip foreign_clip = Defined<MovieClip>(other.NewMovieClip());
  const DisplayObject foreign = foreign_clip.NewObject();
  const Frame foreign_frame = other.NewFrame();
  const Button button = movie_.NewButton();
  button.BeginDefinition();
  // Taken with the button's definition open. As its state and area are refused below, the button
  // ends without an up state and must add nothing to the file.
  const Bytes untouched = movie_.ToSwf();
  const Bytes other_untouched = other.ToSwf();

  // Its ids and frames mean nothing in this movie, or something else.
  frame_.Show(foreign);
  frame_.Update(foreign);
  frame_.Remove(foreign);
  frame_.AddSymbol(foreign, NewAtom("Foreign"));
  button.SetUpMovie(foreign_clip);
  button.SetHitArea(other, 0, 0, 1, 1);
  button.EndDefinition();
  const auto ports = Fetch<QuorSWFNewPortInterface>();
  EXPECT_FALSE(Handle::Adopt(ports.NewPort2(1, 1, 8, foreign_frame, movie_)));
  // Only the second frame is foreign here, so both frame arguments have to be checked.
  EXPECT_FALSE(Handle::Adopt(ports.NewPort5(1, 1, 8, frame_, foreign_frame, movie_, nullptr)));
  // Six calls on handles and two ports, with one report for each.
  EXPECT_EQ(TakeReports(), std::vector<std::string>(8, "the handle belongs to another animation"));
  EXPECT_EQ(movie_.ToSwf(), untouched);
  EXPECT_EQ(other.ToSwf(), other_untouched);
}

TEST_F(TimelineTest, SoundsAndVideo) {
  const EventSound sound = movie_.NewEventSound();
  sound.SetSoundData(NewBuffer(Bytes{5, 6}));
  // Does not clear the data: 5 and 6 are still written.
  sound.SetSoundData(nullptr);
  sound.SetSoundFormat(2);
  sound.SetSoundRate(3);
  sound.SetSoundSize(0);
  sound.SetSoundType(1);
  sound.SetSampleCount(0x0102);
  const SoundObject cue = Defined(sound).NewSoundObject();
  frame_.StartSound(cue);
  // The first cue was written with id 1 when it started, so only the stop below carries 7.
  cue.SetSoundId(7);
  frame_.StopSound(cue);
  cue.SetSoundId(65536);
  frame_.StartSound(cue);
  frame_.StopSound(cue);
  EXPECT_THAT(TakeReports(), ElementsAre("Invalid Sound ID", "Invalid ID"));
  const VideoStream video = movie_.NewVideoStream();
  video.SetDimensions(320, 240);
  Defined(video);

  const auto tags = Read().tags;
  EXPECT_THAT(std::span(tags).subspan(2, 4),
              ElementsAre(swf::Tag{14, false, {1, 0, 0x2D, 2, 1, 0, 0, 5, 6}},
                          swf::Tag{60, false, {2, 0, 0, 0, 0x40, 1, 0xF0, 0, 0, 0}}, swf::Tag{15, false, {1, 0, 0x10}},
                          swf::Tag{15, false, {7, 0, 0x20}}));
}

TEST_F(TimelineTest, PlayMovieWritesItsProgramInPlaceOfEarlierBytecode) {
  using namespace std::string_view_literals;
  frame_.AddABC(NewBuffer(Bytes{1}));
  frame_.PlayMovie(NewAtom("v"), NewAtom("u"));
  // A pool of ten strings, which the pushes below name by position, from 0 for nc to 9 for play.
  // Its length, 0x4B, is two bytes of count and 73 of strings with their zeros.
  constexpr auto kPool =
      "\x88\x4B\0\x0A\0nc\0NetConnection\0connect\0ns\0NetStream\0setBufferTime\0v\0attachVideo\0u\0play\0"sv;
  Bytes expected(kPool.begin(), kPool.end());
  // Adds one push, whose length must fit one byte, and the actions that use what it pushed. In the
  // items 8 leads a pool index, 7 a four-byte integer, 6 a double, and 2 is null.
  const auto push = [&](const Bytes& items, const Bytes& then) {
    expected.insert(expected.end(), {0x96, static_cast<uint8_t>(items.size()), 0});
    expected.insert(expected.end(), items.begin(), items.end());
    expected.insert(expected.end(), then.begin(), then.end());
  };
  const Bytes get = {0x1C};
  const Bytes call = {0x52, 0x17};
  const Bytes define = {0x40, 0x3C};
  // Arguments go on the stack first, then their count, then the object or class, and a method's
  // name last. This push has no arguments and a count of zero: nc = new NetConnection().
  push({8, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 8, 1}, define);
  // With the next push this is nc.connect(null); the call's result is popped.
  push({2, 7, 1, 0, 0, 0, 8, 0}, get);
  push({8, 2}, call);
  // ns = new NetStream(nc), then ns.setBufferTime(2).
  push({8, 3, 8, 0}, get);
  push({7, 1, 0, 0, 0, 8, 4}, define);
  push({7, 2, 0, 0, 0, 7, 1, 0, 0, 0, 8, 3}, get);
  push({8, 5}, call);
  // v.attachVideo(ns), with v looked up as a variable.
  push({8, 3}, get);
  push({7, 1, 0, 0, 0, 8, 6}, get);
  push({8, 7}, call);
  // ns.play("u"), where u stays a string and is not looked up. The last zero ends the script.
  push({8, 8, 7, 1, 0, 0, 0, 8, 3}, get);
  push({8, 9}, {0x52, 0x17, 0});

  const swf::Movie read = Read();
  // Only the script tag, 12, stands between the head and the frame's end, so the bytecode added
  // first is gone.
  ASSERT_THAT(read.Codes(), ElementsAre(69, 9, 12, 1, 0));
  EXPECT_EQ(read.tags[2].body, expected);
}

}  // namespace
}  // namespace test
