// Fails each allocation of the host, and each of its calls that can fail, in turn.

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/ligo/stream.h"
#include "tests/faults/alive.h"
#include "tests/faults/scene.h"
#include "tests/support/fixture.h"
#include "tests/support/package_check.h"
#include "tests/support/scratch.h"

namespace test {

void PrintTo(const Step& step, std::ostream* out) { *out << step.name; }

namespace {

struct Fault {
  const char* name;
  void (*arm)(int64_t n) noexcept;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

constexpr std::array<Fault, 2> kFaults = {{{"Allocation", FailAllocation}, {"Call", FailCall}}};

// The colours of what is drawn before a step and after it. No step uses them.
constexpr swf::Rgba kEarlier = {0, 51, 102};
constexpr swf::Rgba kLater = {102, 51, 0};

void Mark(const Stage& stage, const swf::Rgba& color) {
  const auto level = [](int byte) { return (static_cast<float>(byte) + 0.25F) / 255; };
  stage.canvas->Paint(stage.props.paths.at("square"), quor::Rgb(level(color.r), level(color.g), level(color.b)));
}

/// Whether a shape with this fill is placed on the timeline, or in a clip that is.
bool Shows(const swf::Movie& movie, const swf::Timeline& timeline, const swf::Rgba& color) {
  return std::ranges::any_of(timeline.placements, [&](const swf::Placement& placement) {
    const int id = placement.id.value_or(0);
    if (movie.sprites.contains(id)) return Shows(movie, movie.sprites.at(id), color);
    return movie.shapes.contains(id) && std::ranges::any_of(movie.shapes.at(id).layers, [&](const swf::Layer& layer) {
             return !layer.edges.empty() && std::ranges::count(layer.fills, color, &swf::Fill::color) > 0;
           });
  });
}

/// What the exports wrote. Each is missing if its export answered 0.
struct Output {
  std::optional<Bytes> movie;
  std::optional<std::string> package;  ///< The contents of all its entries.

  bool operator==(const Output&) const = default;
};

class SweepTest : public ModuleTest {
 protected:
  /// Runs `trial` until the fault that it arms, with Arm, comes too late to strike; first of all without one. The
  /// module is started anew each time, so that filling its tables and caches can fail too.
  void Sweep(const Fault& fault, const std::function<void()>& trial) {
    const EntryPoints& module = ModuleUnderTest();
    module.Terminate();
    const auto alive = CountAlive();
    fault_ = fault;
    for (turn_ = 0; !HasFailure(); ++turn_) {
      SCOPED_TRACE(testing::Message() << fault.name << " " << turn_ << " fails");
      ASSERT_TRUE(module.Initialize(Acquire));
      EXPECT_NO_THROW(trial());
      module.Terminate();
      EXPECT_THAT(TakeReports(), IsEmpty());
      EXPECT_EQ(CountAlive(), alive);
      if (turn_ > 0 && !has_struck_) break;
    }
    std::cout << "Failure points: " << turn_ - 1 << '\n';
  }

  void Arm() { fault_.arm(turn_); }
  void Disarm() { has_struck_ = !DisarmFaults() && turn_ > 0; }

  /// Without a failure that the host heard of, the output must be that of the run without a fault.
  void Compare(const Output& output, bool heard_of_failure, bool may_differ) {
    if (turn_ == 0) clean_ = output;
    if (!has_struck_) {
      EXPECT_FALSE(heard_of_failure);
    }
    if (heard_of_failure && may_differ) return;
    EXPECT_TRUE(output.movie == clean_.movie) << "the movie differs";
    EXPECT_TRUE(output.package == clean_.package) << "the package differs";
  }

  /// Checks that what was written is well-formed.
  Output Export(const Stage& stage, bool compress) {
    Output output;
    std::optional<swf::Movie> movie;
    const Handle stream = NewMemoryStream();
    if (stage.movie.Export2(stream, compress)) {
      output.movie.emplace(ContentsOf(stream).begin(), ContentsOf(stream).end());
      movie = swf::Read(*output.movie);
      swf::CheckReferences(*movie);
    }
    const std::vector<std::string> files = scratch_.Names();
    const std::optional<std::string> former = files.empty() ? std::nullopt : std::optional(ReadFile(package_path_));
    if (stage.movie.ExportToSketra(NewAtom("main.xml"), NewAtom(package_path_))) {
      output.package = Unzip(movie ? &*movie : nullptr);
      EXPECT_THAT(scratch_.Names(), ElementsAre("package.zip"));
    } else {
      // Nothing is left of the export that failed.
      EXPECT_EQ(scratch_.Names(), files);
      if (former) {
        EXPECT_TRUE(ReadFile(package_path_) == *former) << "the former package changed";
      }
    }
    return output;
  }

  /// Recovers as a host would, and checks that the movie has all that was drawn around the failure.
  Output Finish(Stage& stage) {
    stage.Listen();
    stage.Clear(*stage.canvas);
    Mark(stage, kLater);
    EXPECT_EQ(stage.canvas->TakeError(), "");
    stage.canvas.reset();
    const Output output = Export(stage, false);
    EXPECT_TRUE(output.package);
    const swf::Movie movie = swf::Read(output.movie.value());
    EXPECT_TRUE(Shows(movie, movie, kEarlier));
    EXPECT_TRUE(Shows(movie, movie, kLater));
    return output;
  }

  const Props props_;

 private:
  struct Unzipped {
    std::string contents;
    bool is_checked_against_movie = false;
  };

  /// Most packages come out alike, and starting a program for each would take most of the time. One whose movie failed
  /// to export is checked again when it comes with one.
  const std::string& Unzip(const swf::Movie* movie) {
    const auto [entry, is_new] = unzipped_.try_emplace(ReadFile(package_path_));
    Unzipped& unzipped = entry->second;
    if (is_new || (movie && !unzipped.is_checked_against_movie)) {
      ExpectWholePackage(package_path_, movie);
      unzipped.is_checked_against_movie = movie != nullptr;
    }
    if (is_new) {
      const CommandResult result = RunCommand({"unzip", "-p", package_path_});
      EXPECT_EQ(result.status, 0) << result.output;
      unzipped.contents = result.output;
    }
    return unzipped.contents;
  }

  const ScratchDirectory scratch_;
  const std::string package_path_ = scratch_.Path("package.zip");
  std::map<std::string, Unzipped> unzipped_;
  Fault fault_ = {};
  int64_t turn_ = 0;
  bool has_struck_ = false;
  Output clean_;
};

class StartSweep : public SweepTest, public testing::WithParamInterface<Fault> {};

TEST_P(StartSweep, Initialize) {
  Sweep(GetParam(), [&] {
    const EntryPoints& module = ModuleUnderTest();
    module.Terminate();
    Arm();
    const bool started = module.Initialize(Acquire);
    Disarm();
    TakeReports();
    ASSERT_TRUE(started || module.Initialize(Acquire));
    Stage stage(props_);
    Mark(stage, kEarlier);
    Compare(Finish(stage), !started, false);
  });
}

TEST_P(StartSweep, Opening) {
  Sweep(GetParam(), [&] {
    Arm();
    Stage stage(props_);
    Disarm();
    Mark(stage, kEarlier);
    const Output output = Finish(stage);
    Compare(output, stage.has_heard_of_failure(), false);
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, StartSweep, testing::ValuesIn(kFaults), testing::PrintToStringParamName());

class StepSweep : public SweepTest, public testing::WithParamInterface<std::tuple<Step, Fault>> {};

TEST_P(StepSweep, Play) {
  const Step& step = std::get<Step>(GetParam());
  Sweep(std::get<Fault>(GetParam()), [&] {
    Stage stage(props_);
    Mark(stage, kEarlier);  // Still pending when the step begins.
    stage.canvas->GSave();
    Arm();
    step.play(stage);
    stage.Listen();
    if (!step.insists) stage.Insist(stage.canvas->timeline.FlushGraphics);
    Disarm();
    while (stage.canvas->state.CurrentGStateLevel() > 1) stage.canvas->GRestore();
    const Output output = Finish(stage);
    Compare(output, stage.has_heard_of_failure(), !step.insists);
  });
}

TEST_P(StepSweep, Export) {
  Sweep(std::get<Fault>(GetParam()), [&] {
    Stage stage(props_);
    std::get<Step>(GetParam()).play(stage);
    EXPECT_EQ(stage.canvas->TakeError(), "");
    stage.canvas.reset();
    Arm();
    Output output = Export(stage, true);
    Disarm();
    const bool failed = !output.movie || !output.package;
    const bool reported = stage.Listen();
    EXPECT_TRUE(reported ? failed : output.package.has_value()) << "the report and the answer disagree";
    if (failed) output = Export(stage, true);
    EXPECT_TRUE(output.movie && output.package);
    Compare(output, failed, false);
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, StepSweep, testing::Combine(testing::ValuesIn(Steps()), testing::ValuesIn(kFaults)),
                         [](const auto& test) {
                           return std::get<Step>(test.param).name + "_" + std::get<Fault>(test.param).name;
                         });

}  // namespace
}  // namespace test
