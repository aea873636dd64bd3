// Faults that the sweeps and the fuzzer have found, each in the fewest calls that show it.

#include "tests/support/fixture.h"

namespace test {
namespace {

using RegressionTest = ModuleTest;

TEST_F(RegressionTest, ACharacterThatCouldNotBeMadeTakesNoId) {
  // Fails the first allocation, then the second, and so on. When the fault is still armed after
  // the call, the clip was made without reaching it, and the loop has covered them all.
  for (int64_t turn = 1;; ++turn) {
    // A new movie each turn, so that 1 is the first free ID every time.
    const Movie movie(10, 10);
    FailAllocation(turn);
    const Handle failed = movie.NewMovieClip();
    if (DisarmFaults()) break;
    EXPECT_THAT(TakeReports(), SizeIs(1));
    EXPECT_EQ(MovieClip(movie.NewMovieClip()).GetID(), 1U) << "allocation " << turn;
  }
}

TEST_F(RegressionTest, BinaryDataIsNotDefinedInsideAClip) {
  const Page page;
  const MovieClip clip = page.movie.NewMovieClip();
  clip.BeginDefinition();
  Frame(clip.NewFrame()).AddBinaryData(NewBuffer(Bytes{1}), NewAtom("Data"));
  EXPECT_THAT(TakeReports(), ElementsAre("the frame may not define characters"));
  clip.EndDefinition();
  EXPECT_THAT(page.Read().sprites.at(1).Codes(), ElementsAre(1, 0));  // ShowFrame, End.
}

TEST_F(RegressionTest, APortDoesNotKeepItselfAlive) {
  const Page page;
  // The port is offered to itself, as a function and then as a mask; a reference kept to either
  // would form a cycle.
  page.canvas.SetBlackGeneration(page.canvas);
  EXPECT_EQ(page.canvas.TakeError(), "invalid container");
  page.canvas.SetAlphaServer(page.canvas, nullptr, 0);
  EXPECT_EQ(page.canvas.TakeError(), "invalid container");
}

}  // namespace
}  // namespace test
