/*
 * Draws the sample page: a banner, a row of five captioned exhibits and two lines of text.
 * DrawPage moves the origin to the middle of each exhibit before it calls the matching function,
 * so these draw around (0, 0) and stay within about 60 units of it. They change paint, pen, dashes
 * and blending freely, because DrawPage saves and restores the graphics state around each one. The
 * banner, the captions and the closing lines use page coordinates.
 */
#include "examples/sample_page.h"

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string_view>

#include "host/qelt/qelt.h"
#include "host/quor/quor.h"

namespace sample {
namespace {

namespace quor = host::quor;
namespace qelt = host::qelt;
using host::Canvas;

constexpr float kPi = std::numbers::pi_v<float>;

host::Handle Ink() { return quor::Rgb(0.12F, 0.16F, 0.24F); }

void DrawBanner(const Canvas& canvas) {
  const quor::Ramp dusk =
      quor::Stops({{0, {0.06F, 0.14F, 0.36F}}, {0.6F, {0.42F, 0.2F, 0.55F}}, {1, {0.95F, 0.5F, 0.3F}}});
  canvas.Paint(quor::RectPath(0, 300, kWidth, kHeight), quor::AxialShading({0, 0}, {kWidth, 0}, dusk));
  canvas.SetPaint(quor::Rgb(1, 1, 1));
  canvas.FillText(qelt::Text(qelt::LoadFont("DejaVuSans-Bold.ttf"), U"Vantle", {.size = 48, .x = 30, .y = 333}));
}

// Visits every second of five points on a circle of radius 58, so that the edges cross. Turn 2,
// for example, is 144 degrees clockwise from the top, at about (34, -47). The even-odd rule then
// leaves the pentagon in the middle unfilled.
void DrawStar(const Canvas& canvas) {
  quor::PathBuilder star;
  star.MoveTo(0, 58);
  for (const float turn : {2.0F, 4.0F, 1.0F, 3.0F}) {
    star.LineTo(58 * std::sin(turn * 2 * kPi / 5), 58 * std::cos(turn * 2 * kPi / 5));
  }
  const host::Handle path = star.Close().EvenOdd().Build();
  canvas.Paint(path, quor::Rgb(1, 0.76F, 0.2F));
  canvas.SetPaint(Ink());
  canvas.SetPen(3);
  canvas.StrokePath(path);
}

void DrawWaves(const Canvas& canvas) {
  const auto wave = [&](float y) {
    canvas.MoveTo(-45, y);
    canvas.CurveTo(-15, y + 45, 15, y - 45, 45, y);
    canvas.Stroke();
  };
  canvas.SetPaint(quor::Rgb(0.1F, 0.55F, 0.6F));
  canvas.SetPen(10);
  wave(35);
  canvas.SetPen(5, kQuorSquareCap, kQuorBevelJoin);
  wave(0);
  constexpr std::array<float, 2> kDashes = {9, 5};
  canvas.SetLineDash(0, kDashes.size(), kDashes.data());
  // The square caps set above would add 2.5 units to both ends of each dash and so close the gaps
  // of 5.
  canvas.SetLineCap(kQuorButtCap);
  wave(-35);
}

void DrawBall(const Canvas& canvas) {
  const quor::Ramp shine = quor::Stops({{0, {1, 0.95F, 0.9F}}, {0.4F, {0.9F, 0.25F, 0.2F}}, {1, {0.3F, 0, 0.1F}}});
  // The matrix scales a unit circle to the ball's radius, so the highlight at (-0.4, 0.4) lands at
  // (-20, 20), up and to the left.
  canvas.Paint(quor::CirclePath(0, 0, 50),
               quor::RadialShading({-0.4F, 0.4F, 0}, {0, 0, 1}, shine, {.matrix = {50, 0, 0, 50, 0, 0}}));
}

/// A Julia set, first row at the top.
void DrawPicture(const Canvas& canvas) {
  constexpr int kSide = 200;
  constexpr int kSteps = 60;
  quor::ImageDescription image = {.space = quor::RgbSpace(), .bounds = {0, 0, kSide, kSide}};
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      std::complex<double> z(2.6 * column / kSide - 1.3, 2.6 * row / kSide - 1.3);
      int step = 0;
      // The norm is the squared magnitude, so a point escapes once it is 2 or more from the
      // origin. Points that never escape stop at kSteps.
      for (; step < kSteps && std::norm(z) < 4; ++step) z = z * z + std::complex(-0.4, 0.6);
      const double heat = std::sqrt(static_cast<double>(step) / kSteps);
      // All three levels stay within 0 to 1, so they fit a byte. A point that escapes at step 15
      // has heat 0.5 and becomes 63, 127, 146.
      for (const double level : {heat * heat, heat, 0.35 + 0.45 * heat}) {
        image.pixels.push_back(static_cast<uint8_t>(255 * level));
      }
    }
  }
  // Halves the 200 pixels to 100 units and flips them: row 0 lies at y = 50, the bottom edge at y
  // = -50.
  const VantleMatrix place = {0.5F, 0, 0, -0.5F, -50, 50};
  canvas.Image(quor::Image(std::move(image)), &place, 0);
}

void DrawGroup(const Canvas& canvas) {
  // Painted before the alpha and the blending mode change, as a solid backdrop for the two
  // overlapping circles.
  canvas.Paint(quor::RectPath(-55, -12, 55, 12), quor::Rgb(1, 0.85F, 0.1F));
  const VantleRect bounds = {-60, -60, 60, 60};
  canvas.SetAlpha(0.75F, 0);
  canvas.SetBlendingMode(kQuorBlendMultiply);
  canvas.StartTransparencyGroup(&bounds, nullptr, 1, 0);
  canvas.Paint(quor::CirclePath(-14, 14, 34), quor::Rgb(0.1F, 0.7F, 0.95F));
  canvas.Paint(quor::CirclePath(14, -14, 34), quor::Rgb(0.95F, 0.25F, 0.6F));
  canvas.EndTransparencyGroup();
}

}  // namespace

void DrawPage(const Canvas& canvas) {
  struct Exhibit {
    void (*draw)(const Canvas&);
    std::u32string_view caption;
  };
  const qelt::Font font = qelt::LoadFont("DejaVuSans.ttf");
  const auto write = [&](std::u32string_view text, const qelt::TextStyle& style) {
    canvas.SetPaint(Ink());
    canvas.FillText(qelt::Text(font, text, style));
  };

  DrawBanner(canvas);
  // Five steps of 122 from 76 end at 564, which leaves the row centred on a page 640 wide.
  float x = 76;
  for (const Exhibit& exhibit :
       {Exhibit{DrawStar, U"Fills"}, Exhibit{DrawWaves, U"Strokes"}, Exhibit{DrawBall, U"Gradients"},
        Exhibit{DrawPicture, U"Images"}, Exhibit{DrawGroup, U"Groups"}}) {
    canvas.GSave();
    canvas.Translate(x, 210);
    exhibit.draw(canvas);
    canvas.GRestore();
    float width = 0;
    // The advances are scaled by the caption's size, so this 14 and the style's size must change
    // together. Half the sum then centres the caption under its exhibit.
    for (const char32_t letter : exhibit.caption) width += 14 * qelt::AdvanceOf(font, letter);
    write(exhibit.caption, {.size = 14, .x = x - width / 2, .y = 128});
    x += 122;
  }
  write(U"A host’s drawing calls go in; an SWF movie and a Sketra package come out.", {.size = 15, .x = 30, .y = 66});
  write(U"Text stays text, in embedded fonts: déjà vu, Ελληνικά, Русский.", {.size = 15, .x = 30, .y = 40});
}

}  // namespace sample
