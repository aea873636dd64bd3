/*
 * Fills, clips and strokes paths, then compares the colours of the played page at points just
 * inside and just outside the expected outlines. Each test draws through page_ and canvas_, which
 * share one graphics state, and ends in one Expect. Many shapes overlap on purpose, so that a
 * wrong winding rule, drawing order or join changes the colour of some point.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/player/scene.h"

namespace test {
namespace {

using PathScene = SceneTest;

TEST_F(PathScene, StarsAndRingsFollowTheirRule) {
  const auto star = [&](float x) {
    canvas_.MoveTo(x, 95);
    // Visits every second corner from the top, which makes a five-pointed star whose middle is
    // wound twice. The nonzero rule fills the middle and the even-odd rule leaves it open.
    for (const float turn : {2.0F, 4.0F, 1.0F, 3.0F}) {
      const float angle = turn * 2 * std::numbers::pi_v<float> / 5;
      canvas_.LineTo(x + 25 * std::sin(angle), 70 + 25 * std::cos(angle));
    }
  };
  canvas_.SetPaint(Red());
  star(50);
  canvas_.Fill();
  star(150);
  canvas_.EOFill();
  // The inner circle runs the other way, so the windings cancel to a hole. In the next ring both
  // run alike and the middle is filled; in the third the even-odd rule opens it again.
  canvas_.Paint(quor::PathBuilder().Circle(50, 22, 20).Circle(50, 22, 10, true).Build(), Blue());
  canvas_.Paint(quor::PathBuilder().Circle(100, 22, 20).Circle(100, 22, 10).Build(), Blue());
  canvas_.Paint(quor::PathBuilder().Circle(150, 22, 20).Circle(150, 22, 10).EvenOdd().Build(), Blue());
  Expect({{50, 70, kRed},
          {50, 84, kRed},
          {150, 70, kWhite},
          {150, 84, kRed},
          {50, 22, kWhite},
          {65, 22, kBlue},
          {100, 22, kBlue},
          {150, 22, kWhite},
          {165, 22, kBlue}});
}

TEST_F(PathScene, FillsOverlapAndKeepTheirOrderAcrossFlushes) {
  page_.FillRect(10, 10, 60, 60, Red());
  // Shares an area with the red square. If the two became one even-odd shape, (50, 50) would turn
  // into a hole.
  canvas_.Paint(quor::CirclePath(60, 60, 25), Red());
  page_.FillRect(100, 10, 160, 90, Green());
  canvas_.SetPaint(Blue());
  canvas_.SetPen(10);
  page_.StrokeLine(90, 50, 190, 50);
  page_.FillRect(140, 30, 180, 70, Red());
  canvas_.SetAlpha(0.5F, 0);
  page_.FillRect(150, 75, 190, 95, Blue());
  Expect({{50, 50, kRed},
          {75, 70, kRed},
          {120, 20, kGreen},
          {120, 50, kBlue},
          {150, 50, kRed},
          {185, 50, kBlue},
          {155, 80, {0, 127, 128}},
          {180, 80, {127, 127, 255}}});
}

TEST_F(PathScene, ACurvedClipCutsFillsAndStrokesAndNothingAfterThem) {
  canvas_.GSave();
  canvas_.ClipPath(quor::CirclePath(50, 50, 40));
  page_.FillRect(0, 50, 100, 100, Red());
  canvas_.GRestore();
  canvas_.GSave();
  // Both circles contain (150, 50), which must stay inside the clip.
  canvas_.ClipPath(quor::PathBuilder().Circle(140, 50, 30).Circle(160, 50, 30).Build());
  canvas_.SetPaint(Blue());
  canvas_.SetPen(16);
  page_.StrokeLine(100, 50, 200, 50);
  canvas_.GRestore();
  // Outside both clips, so it shows only if GRestore has lifted them.
  page_.FillRect(190, 0, 200, 10, Green());
  Expect({{50, 85, kRed},
          {15, 85, kWhite},
          {50, 40, kWhite},
          {115, 50, kBlue},
          {150, 50, kBlue},
          {105, 50, kWhite},
          {195, 50, kWhite},
          {195, 5, kGreen}});
}

TEST_F(PathScene, DashesCapsAndJoins) {
  for (const uint32_t style : {0, 1, 2}) {
    const float y = 20 + 30 * static_cast<float>(style);
    // The same number picks the cap here and the join below. The round cap is told from the square
    // one near its corner: (11, 58) is 12 from the line's end, beyond the radius of 10.
    canvas_.SetPen(20, style);
    page_.StrokeLine(20, y, 40, y);
    canvas_.SetPen(20, kQuorButtCap, style);
    canvas_.MoveTo(70, y);
    canvas_.LineTo(100, y);
    page_.canvas.LineTo(100, y - 12);
    canvas_.Stroke();
  }
  const float dashes[] = {20, 10};
  // Starts 5 into the first dash, so the line is drawn from 0 to 15 and from 25 to 45, with gaps
  // from 15 to 25 and from 45 to 55.
  canvas_.SetLineDash(5, 2, dashes);
  page_.StrokeLine(160, 0, 160, 100);
  Expect({{15, 20, kWhite},
          {25, 20, kBlack},  // Butt cap.
          {12, 50, kBlack},
          {11, 58, kWhite},   // Round cap.
          {11, 88, kBlack},   // Square cap.
          {108, 28, kBlack},  // Miter join.
          {105, 56, kBlack},
          {108, 58, kWhite},  // Round join.
          {102, 83, kBlack},
          {105, 86, kWhite},  // Bevel join.
          {160, 12, kBlack},
          {160, 20, kWhite},
          {160, 35, kBlack},
          {160, 50, kWhite}});
}

TEST_F(PathScene, AMiterJoinReachesItsTipAndAClipCutsIt) {
  // Arms 4 wide meet at x = 100 at an angle whose miter reaches 40 units further. Below, a clip ends at x = 120.
  canvas_.ClipPath(quor::PathBuilder().Rect(0, 50, 200, 100).Rect(0, 0, 120, 50).Build());
  canvas_.Scale(4, 4);
  canvas_.SetPen(1, kQuorButtCap, kQuorMiterJoin);
  for (const float y : {18.75F, 6.25F}) {
    canvas_.MoveTo(5, y - 1);
    canvas_.LineTo(25, y);
    canvas_.LineTo(5, y + 1);
    canvas_.Stroke();
  }
  Expect({{110, 74, kBlack, 60},
          {120, 74, kBlack, 120},
          {145, 74, kWhite},
          {110, 24, kBlack, 60},
          {125, 24, kWhite},
          {135, 24, kWhite}});
}

TEST_F(PathScene, ASkewBendsFillsAndPens) {
  // Maps (x, y) to (2x + y + 20, y + 10). At y = 40 on the page the pen, from 40 to 50 across,
  // covers x = 130 to 150, twice its own width.
  const VantleMatrix skew = {2, 0, 1, 1, 20, 10};
  canvas_.Concat(&skew);
  page_.FillRect(0, 0, 20, 40, Red());
  canvas_.SetPaint(Blue());
  canvas_.SetPen(10, kQuorButtCap);
  page_.StrokeLine(45, 0, 45, 60);
  Expect({{30, 13, kRed},
          {90, 47, kRed},
          {30, 47, kWhite},
          {90, 13, kWhite},
          {133, 40, kBlue},
          {147, 40, kBlue},
          {126, 40, kWhite},
          {154, 40, kWhite}});
}

TEST_F(PathScene, NativeBlendModes) {
  page_.FillRect(0, 0, 200, 100, quor::Rgb(0.8F, 0.4F, 0.2F));
  float x = 0;
  // Each channel can be worked out by hand: multiply gives 0.8 * 0.4 * 255 = 82 in red. Hard light
  // and overlay use the same formulas but choose by the source and by the backdrop, so swapping
  // the layers would show.
  for (const uint32_t mode : {kQuorBlendMultiply, kQuorBlendScreen, kQuorBlendDifference, kQuorBlendDarken,
                              kQuorBlendLighten, kQuorBlendHardLight, kQuorBlendOverlay}) {
    canvas_.SetBlendingMode(mode);
    page_.FillRect(x, 20, x + 20, 80, quor::Rgb(0.4F, 0.8F, 0.6F));
    x += 25;
  }
  Expect({{10, 50, {82, 82, 31}},
          {35, 50, {224, 224, 173}},
          {60, 50, {102, 102, 102}},
          {85, 50, {102, 102, 51}},
          {110, 50, {204, 204, 153}},
          {135, 50, {163, 194, 92}},
          {160, 50, {194, 163, 61}}});
}

TEST_F(PathScene, AVeryLongSlantedEdgeStaysStraight) {
  // The slanted edge is the line y = x / 2, some 22000 units long. The spots lie 4 units above and
  // below it, so an error that builds up along the edge would show.
  canvas_.Paint(quor::PathBuilder().MoveTo(-9900, -4950).LineTo(10100, 5050).LineTo(10100, -4950).Close().Build(),
                Red());
  Expect({{20, 6, kRed}, {20, 14, kWhite}, {180, 86, kRed}, {180, 94, kWhite}});
}

TEST_F(PathScene, AStrokeShowsWhereItsWidthReachesOntoTheStage) {
  // Each line runs below the stage, and only its width reaches onto it.
  canvas_.SetPaint(Blue());
  canvas_.SetPen(20);
  // Half of the pen's 20 units reaches up to y = 4, so y = 1 is blue and y = 8 is white.
  page_.StrokeLine(20, -6, 80, -6);
  canvas_.SetPen(20, kQuorButtCap, kQuorBevelJoin);
  page_.StrokeLine(120, -6, 180, -6);
  Expect({{50, 1, kBlue}, {150, 1, kBlue}, {50, 8, kWhite}, {150, 8, kWhite}});
}

}  // namespace

}  // namespace test
