/*
 * Drives one port through its state calls and checks what the matching getters answer, mostly
 * without painting. The fixture gives each test a page with its port, and reads the path, matrix
 * and line width back through callbacks and out parameters. Errors are part of that state: a
 * failure stays stored in the port, getters then answer it without writing, and painting resumes
 * once it is taken or cleared. Tests that do paint read the exported movie to see where shapes
 * were defined and how they look.
 */
#include <sstream>
#include <string>

#include "tests/support/fixture.h"

namespace test {
namespace {

class PortStateTest : public ModuleTest {
 protected:
  /// The current path on the stage.
  std::string Walk() const {
    std::ostringstream text;
    // Static, so the lambdas below can use it without a capture and still turn into function
    // pointers. Adding 0 makes a negative zero print as 0.
    static constexpr auto kPut = [](void* client, const char* what, const VantlePoint* point) {
      *static_cast<std::ostream*>(client) << what << point->x + 0 << ',' << point->y + 0 << ' ';
    };
    canvas_.state.IteratePathSegs(
        [](const VantlePoint* point, void* client) { kPut(client, "M", point); },
        [](const VantlePoint* point, void* client) { kPut(client, "L", point); },
        [](const VantlePoint* first, const VantlePoint* second, const VantlePoint* end, void* client) {
          kPut(client, "C", first);
          kPut(client, "", second);
          kPut(client, "", end);
        },
        [](void* client) { *static_cast<std::ostream*>(client) << "Z "; }, static_cast<std::ostream*>(&text));
    return text.str();
  }

  std::vector<float> Matrix() const {
    VantleMatrix m = {};
    canvas_.state.GetMatrix(&m);
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
  }

  float Width() const {
    float width = 0;
    canvas_.state.GetStrokeParams(&width, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return width;
  }

  Page page_;
  const Canvas& canvas_ = page_.canvas;
};

TEST_F(PortStateTest, TheFiveFactoriesChooseWhereCharactersAreDefined) {
  const auto ports = Fetch<QuorSWFNewPortInterface>();
  const Movie& movie = page_.movie;
  const Frame second = movie.NewFrame();
  uint16_t depth = 1;
  for (LigoContainer* port :
       {ports.NewPort3(9, 9, 8, second, second, movie), ports.NewPort(9, 9, 8, second, second, movie),
        ports.NewPort2(9, 9, 8, second, movie), ports.NewPort4(9, 9, 8, second, movie, nullptr),
        ports.NewPort5(9, 9, 8, second, page_.frame, movie, nullptr)}) {
    const Canvas canvas(Handle::Adopt(port));
    EXPECT_EQ(canvas.timeline.GetCurrentDepth(), 1);
    // The five ports draw on the same frame and each starts at depth 1, so each is given a depth
    // of its own.
    canvas.timeline.SetCurrentDepth(depth++);
    canvas.FillPath(quor::RectPath(0, 0, 1, 1));
  }
  const swf::Movie read = page_.Read();
  // Code 32 defines a shape, 1 ends a frame and 26 places. Four shapes are defined on the first
  // frame and one on the second, while all five are placed on the second.
  EXPECT_THAT(read.Codes(), ElementsAre(69, 9, 32, 32, 32, 32, 1, 32, 26, 26, 26, 26, 26, 1, 0));
  EXPECT_EQ(read.tags[7].body[0], 1);
  EXPECT_EQ(read.shapes.at(1).layers[0].fills.at(0).color, (swf::Rgba{0, 0, 0}));

  // Neither call makes a port: one is handed the movie in place of a frame, the other a clip's
  // frame as the place for definitions. Both answer null and report why.
  EXPECT_EQ(ports.NewPort(9, 9, 8, second, movie, movie), nullptr);
  EXPECT_EQ(ports.NewPort3(9, 9, 8, second, MovieClip(movie.NewMovieClip()).NewFrame(), movie), nullptr);
  EXPECT_THAT(TakeReports(), ElementsAre("not a VantleFrameLigoImpl", "the parent frame may not define characters"));
}

TEST_F(PortStateTest, AHandleThatIsNoPortIsHarmless) {
  const Canvas stranger(nox::String("no port"));
  EXPECT_EQ(canvas_.GetPortType(), 4U);
  EXPECT_EQ(stranger.GetPortType(), 0x40000000U);
  EXPECT_EQ(canvas_.state.IsGStatePort(), 1);
  EXPECT_EQ(stranger.state.IsGStatePort(), 0);
  EXPECT_FALSE(stranger.Fill());
  EXPECT_EQ(stranger.state.GetVarnMatrix(), nullptr);
  LigoContainer* paint = canvas_;
  stranger.state.GetColorServer(&paint, nullptr, nullptr);
  EXPECT_EQ(paint, nullptr);
  stranger.SetLigoError(NewError("dropped").Detach());
  EXPECT_THAT(TakeReports(), IsEmpty());
  EXPECT_EQ(stranger.timeline.GetCurrentDepth(), 0);
  EXPECT_THAT(TakeReports(), SizeIs(1));
}

TEST_F(PortStateTest, RepeatedPointsAndStraightCurvesAreTidied) {
  // Turns off the page's flip of y, so the walked path shows the numbers as they are given.
  canvas_.state.SetMatrix(nullptr);
  canvas_.MoveTo(1, 1);
  canvas_.MoveTo(1, 1);
  canvas_.LineTo(1, 1);
  canvas_.LineTo(1, 1);
  canvas_.RMoveTo(5, 5);
  // Its control points and end lie on one line, so it becomes the line to 4,4. The next curve has
  // all its points there and leaves nothing.
  canvas_.CurveTo(2, 2, 3, 3, 4, 4);
  canvas_.CurveTo(4, 4, 4, 4, 4, 4);
  canvas_.CurveToV(9, 4, 9, 9);
  canvas_.ClosePath();
  canvas_.ClosePath();
  canvas_.Rect(0, 0, 1, 2);
  canvas_.CurveTo(1, 2, 3, 2, 4, 2);  // Straight from the last corner, but not from the start, where the close went.
  EXPECT_EQ(Walk(), "M1,1 L1,1 L4,4 C4,4 9,4 9,9 Z M0,0 L1,0 L1,2 L0,2 Z C1,2 3,2 4,2 ");
}

// The page's matrix turns y over at height 100, so 10,20 lies at 10,80 on the stage. A point is
// mapped when it is added, and a later change of the matrix does not move it.
TEST_F(PortStateTest, TransformingLeavesThePathOnTheStageAndScalesTheWidth) {
  EXPECT_THAT(Matrix(), ElementsAre(1, 0, 0, -1, 0, 100));
  canvas_.MoveTo(10, 20);
  canvas_.GSave();
  canvas_.Scale(2, 2);
  EXPECT_EQ(Width(), 2);
  const VantleMatrix stretch = {4, 0, 0, 1, 8, 0};
  canvas_.Concat(&stretch);
  // The matrix is now 8, 0, 0, -2, 16, 100, so x is 8 + 16 = 24 and y is -2 + 100 = 98. The width
  // drops from 2 to 1, as the whole matrix no longer scales evenly.
  canvas_.LineTo(1, 1);
  EXPECT_EQ(Width(), 1);
  EXPECT_THAT(Matrix(), ElementsAre(8, 0, 0, -2, 16, 100));
  EXPECT_EQ(Walk(), "M10,80 L24,98 ");
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 2U);

  canvas_.GRestore();
  // One restore more than there were saves: the level stays at 1, and the path is the one from
  // before the save, without the line.
  canvas_.GRestore();
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 1U);
  EXPECT_EQ(Walk(), "M10,80 ");
  canvas_.Rotate(90);
  canvas_.Scale(kNaN, 1);
  EXPECT_EQ(canvas_.TakeError(), "number is not finite");
  EXPECT_THAT(Matrix(), testing::Pointwise(testing::FloatNear(1e-6F), {0, -1, -1, 0, 0, 100}));

  // A translation cannot be moved in front of a matrix that flattens.
  const VantleMatrix flatten = {1, 0, 0, 0, 5, 5};
  canvas_.GSave();
  canvas_.state.SetMatrix(nullptr);
  canvas_.Concat(&flatten);
  EXPECT_THAT(Matrix(), ElementsAre(1, 0, 0, 0, 5, 5));
  canvas_.GRestore();

  // Both ports answer the same address, and the later call overwrites what the earlier one wrote:
  // ty reads 7 and no longer 100. A caller that needs the values has to copy them before the next
  // call.
  const VantleMatrix* shared = canvas_.state.GetVarnMatrix();
  EXPECT_EQ(Page(8, 1, 7).canvas.state.GetVarnMatrix(), shared);
  EXPECT_EQ(shared->ty, 7);
}

TEST_F(PortStateTest, OnlyATurnOrAMirrorThatScalesEvenlyScalesTheWidth) {
  struct Case {
    const char* name;
    VantleMatrix matrix;
    float width;
  };
  // The first two matrices scale by the length of 1.2, 1.6, which is 2. In the last two both rows
  // are equally long as well, but they are not at right angles, so the width stays 1.
  for (const Case& c : {
           Case{"turned and doubled", {1.2F, 1.6F, -1.6F, 1.2F, 3, 4}, 2},
           Case{"mirrored and doubled", {1.2F, 1.6F, 1.6F, -1.2F, 3, 4}, 2},
           Case{"stretched along a diagonal", {2, 1, 1, 2, 3, 4}, 1},
           Case{"sheared both ways", {1, 0.5F, -0.5F, -1, 3, 4}, 1},
       }) {
    SCOPED_TRACE(c.name);
    canvas_.GSave();
    canvas_.SetLineWidth(1);
    canvas_.Concat(&c.matrix);
    EXPECT_EQ(Width(), c.width);
    canvas_.GRestore();
  }
}

TEST_F(PortStateTest, ThePathCanBeStrokedAndSimplifiedInPlace) {
  canvas_.Scale(2, 2);
  canvas_.SetLineWidth(4);
  canvas_.MoveTo(10, 10);
  canvas_.LineTo(20, 10);
  // The outline spans 10 to 20 by 8 to 12. Doubled, turned over at 100 and taken in twentieths it
  // gives 400 to 800 by 1520 to 1680; the rectangles lie within it and do not widen the bounds.
  canvas_.state.StrokePath();
  canvas_.Rect(12, 9, 14, 11);
  canvas_.Rect(12, 9, 14, 11);
  canvas_.state.SimplifyPath();
  canvas_.EOFill();
  EXPECT_EQ(page_.Read().shapes.at(1).bounds, (swf::Rect{400, 800, 1520, 1680}));
}

TEST_F(PortStateTest, ReadsBackWhatWasSet) {
  const float lengths[] = {3, 1};
  canvas_.SetPen(2.5F, kQuorSquareCap, kQuorBevelJoin);
  canvas_.SetLineDash(0.5F, 2, lengths);
  float width = 0, phase = 0, miter = 0, alpha = 0;
  uint32_t count = 0, cap = 0, join = 0, flag = 9;
  const float* dashes = nullptr;
  // Without a place for the dashes the count reads 0, although two are set.
  canvas_.state.GetStrokeParams(nullptr, &phase, &count, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(count, 0U);
  canvas_.state.GetStrokeParams(&width, &phase, &count, &dashes, &cap, &join, &miter, nullptr);
  EXPECT_EQ(std::tuple(width, phase, cap, join, miter), std::tuple(2.5F, 0.5F, 2U, 2U, 32767.0F));
  EXPECT_THAT(std::span(dashes, count), ElementsAre(3, 1));

  const Handle red = Red();
  const Handle mask = quor::LuminanceMask(red);
  const VantleMatrix shift = {1, 0, 0, 1, 5, 0};
  canvas_.SetColorServer(red, &shift, 3);
  // The mask goes to the alpha side and leaves the red paint in place, as does the bare paint
  // after it. The flags 3 and 2 read back as 1 and 0.
  canvas_.SetColorServer(mask, nullptr, 2);
  canvas_.SetPaint(quor::BarePaint(9));
  canvas_.SetAlpha(0.5F, 0);
  LigoContainer* answer = nullptr;
  VantleMatrix matrix = {};
  canvas_.state.GetColorServer(&answer, &matrix, &flag);
  EXPECT_EQ(std::tuple(answer, matrix.tx, flag), std::tuple(red.get(), 5.0F, 1U));
  canvas_.state.GetAlphaServer(&answer, &matrix, &flag);
  EXPECT_EQ(std::tuple(answer, matrix.tx, flag), std::tuple(mask.get(), 0.0F, 0U));
  canvas_.RemoveAlphaServer();
  canvas_.state.GetAlphaServer(&answer, nullptr, nullptr);
  EXPECT_EQ(answer, nullptr);
  canvas_.state.GetAlpha(&alpha, &flag);
  EXPECT_EQ(std::tuple(alpha, flag), std::tuple(1.0F, 1U));

  const Handle function = quor::ExponentialFunction({0}, {1});
  canvas_.SetBlackGeneration(function);
  canvas_.state.GetBlackGeneration(&flag, &answer);
  EXPECT_EQ(std::tuple(answer, flag), std::tuple(function.get(), 1U));
  canvas_.state.GetUnderColorRemoval(&flag, &answer);
  EXPECT_EQ(std::tuple(answer, flag), std::tuple(nullptr, 0U));
}

TEST_F(PortStateTest, WhatItDoesNotKeepReadsAsZero) {
  canvas_.SetBlendingMode(kQuorBlendScreen);
  canvas_.SetOverPrint(1);
  EXPECT_FALSE(canvas_.SetOverPrintMode(1));
  // Filled with 9, so that a zero is proof of an answer.
  std::array<uint32_t, 6> answers = {9, 9, 9, 9, 9, 9};
  void* options = &answers;
  canvas_.state.GetBlendingMode(&answers[0]);
  canvas_.state.GetOverPrint(&answers[1]);
  canvas_.state.GetOverPrintMode(&answers[2], &answers[3]);
  canvas_.state.GetTransparencyGroupInfo(nullptr, &answers[4], &answers[5]);
  canvas_.state.GetGStateColorOptions(&options);
  EXPECT_THAT(answers, testing::Each(0));
  EXPECT_EQ(options, nullptr);
  const auto port = Fetch<QuorVantleInterface>();
  LigoContainer* clone = nullptr;
  EXPECT_EQ(port.Clone(&clone, canvas_, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(port.CopyEntries(canvas_, nullptr), nullptr);
  EXPECT_EQ(Fetch<QuorSWFGStatePortInterface>().PSPassThrough(), nullptr);
}

TEST_F(PortStateTest, HasDictionariesOfItsOwn) {
  const Atom key = NewAtom("key");
  int first = 0, second = 0;
  void* value = nullptr;
  canvas_.Set(key, &first, nullptr, nullptr);
  Fetch<QuorVantleInterface>().Get(&value, canvas_, key);
  EXPECT_EQ(value, &first);

  const Handle given = quor::Dictionary();
  const auto writer = Fetch<CorvelMutableDictionary>();
  Check(writer.Set(given, key, &second, nullptr, nullptr));
  canvas_.SetColorConvertOptions(given);
  // Changes the dictionary after it was handed over; the port's own copy still has the address of
  // second.
  Check(writer.Set(given, key, &first, nullptr, nullptr));
  LigoContainer* own = nullptr;
  canvas_.GetColorConvertOptions(&own);
  Check(Fetch<CorvelConstDictionary>().Get(&value, own, key));
  EXPECT_EQ(value, &second);

  // A port is a dictionary too, whose entries are not copied.
  canvas_.SetColorConvertOptions(canvas_);
  EXPECT_EQ(canvas_.TakeError(), "");
  canvas_.GetColorConvertOptions(&own);
  Check(Fetch<CorvelConstDictionary>().Get(&value, own, key));
  EXPECT_EQ(value, nullptr);

  canvas_.SetColorConvertOptions(nullptr);
  EXPECT_EQ(canvas_.TakeError(), "couldn't get signature");
}

TEST_F(PortStateTest, AStoredErrorStopsPaintingUntilItIsCleared) {
  canvas_.LineTo(1, 1);
  const Error error = canvas_.GetLigoError();
  EXPECT_EQ(MessageOf(error), "no current point");
  float alpha = -1;
  EXPECT_EQ(canvas_.state.GetAlpha(&alpha, nullptr).get(), error.get());
  EXPECT_EQ(canvas_.SetRenderIntent(0).get(), error.get());
  EXPECT_EQ(alpha, -1);

  page_.FillRect(0, 0, 10, 10, Red());
  EXPECT_EQ(canvas_.timeline.GetCurrentDepth(), 1);
  canvas_.SetLigoError(nullptr);
  canvas_.Fill();  // The path was built meanwhile; the paint was not taken.
  EXPECT_EQ(page_.Read().shapes.at(1).layers[0].fills.at(0).color, (swf::Rgba{0, 0, 0}));
}

TEST_F(PortStateTest, EachKindOfFailureHasItsError) {
  const auto take = [&] {
    // The component has to be read first, because TakeError clears the error.
    const std::string component = ComponentOf(canvas_.GetLigoError());
    return component + ": " + canvas_.TakeError();
  };
  canvas_.SetPaint(quor::BarePaint(12));
  EXPECT_EQ(take(), "Vantle: Vantle error");
  FailAllocation(1);
  canvas_.GSave();
  EXPECT_EQ(take(), "Varn: out of memory");
  canvas_.Concat(nullptr);
  EXPECT_EQ(take(), "Varn: null argument");

  // Stitching two functions needs one bound between them, and the list is empty.
  const Handle ramp = quor::ExponentialFunction({0, 0, 0}, {1, 1, 1});
  page_.FillRect(0, 0, 9, 9,
                 quor::AxialShading({0, 0}, {9, 0}, {quor::RgbSpace(), {quor::StitchingFunction({ramp, ramp}, {})}}));
  EXPECT_EQ(take(), "Vantle: external error");
}

}  // namespace
}  // namespace test
