#include "examples/sample_page.h"
#include "tests/player/scene.h"

namespace test {
namespace {

using SampleScene = SceneTest;

TEST_F(SampleScene, ThePageOfTheExample) {
  const Page page(10, sample::kWidth, sample::kHeight);
  sample::DrawPage(page.canvas);
  // The dusk of the banner begins dark blue; the yellow bar of the group shows beside its circles.
  ExpectSpots(PlayPage(page), {{5, 395, {16, 36, 92}, 10}, {514, 210, {255, 217, 26}}, {10, 10, kWhite}});
}

}  // namespace
}  // namespace test
