#include <array>
#include <chrono>
#include <future>
#include <latch>
#include <string>
#include <utility>
#include <vector>

#include "host/ligo/stream.h"
#include "tests/faults/scene.h"
#include "tests/support/fixture.h"
#include "tests/support/package_check.h"
#include "tests/support/scratch.h"

namespace test {
namespace {

using ThreadsTest = ModuleTest;

/// The movie of the whole scene, and the contents of its package.
using Output = std::pair<Bytes, std::string>;

/// The checker of packages compiles regular expressions, whose locale is not for two threads at once; what the threads
/// write is compared with what is checked alone.
Output PlayScene(const Props& props, bool check_package = false) {
  Stage stage(props);
  for (const Step& step : Steps()) {
    stage.canvas->GSave();
    step.play(stage);
    stage.canvas->GRestore();
    EXPECT_EQ(stage.canvas->TakeError(), "") << step.name;
  }
  stage.canvas.reset();

  const Handle stream = NewMemoryStream();
  EXPECT_TRUE(stage.movie.Export2(stream, 1));
  const ScratchDirectory scratch;
  const std::string path = scratch.Path("package.zip");
  EXPECT_TRUE(stage.movie.ExportToSketra(NewAtom("main.xml"), NewAtom(path)));
  if (check_package) {
    const swf::Movie movie = swf::Read(ContentsOf(stream));
    ExpectWholePackage(path, &movie);
  }
  EXPECT_FALSE(stage.has_heard_of_failure());
  return {{ContentsOf(stream).begin(), ContentsOf(stream).end()}, RunCommand({"unzip", "-p", path}).output};
}

/// Makes every table and cache of the module stale.
void MoveUnregisterCounter() {
  Register("Passing", {"Method", "Proc"}, FailLoudly);
  Withdraw("Passing");
}

TEST_F(ThreadsTest, TwoAnimationsAtOnceComeOutAsOneAloneDoes) {
  constexpr int kRounds = 6;
  std::vector<Output> outputs;
  for (int round = 0; round < kRounds; ++round) {
    // The tables and caches are cold at the start of each round. In every other one they keep going stale.
    ModuleUnderTest().Terminate();
    ASSERT_TRUE(ModuleUnderTest().Initialize(Acquire));
    std::latch ready(2);
    const auto play = [&] {
      const Props props;
      ready.arrive_and_wait();
      return PlayScene(props);
    };
    for (std::future<Output>& result :
         std::array{std::async(std::launch::async, play), std::async(std::launch::async, play)}) {
      while (result.wait_for(std::chrono::microseconds(200)) != std::future_status::ready) {
        if (round % 2 == 1) MoveUnregisterCounter();
      }
      outputs.push_back(result.get());
    }
  }

  // Last, so that the threads are also the first to use whatever is made once for the process.
  const Output alone = PlayScene(Props(), true);
  swf::CheckReferences(swf::Read(alone.first));
  for (const Output& output : outputs) EXPECT_TRUE(output == alone);
}

}  // namespace
}  // namespace test
