/*
 * Drives the module's three entry points against a binder whose register and unregister procs are
 * replaced, then checks what was registered, withdrawn and freed. The StartupTest constructor
 * installs the replacements, which write names to the vectors below before passing each call on;
 * the tests read those vectors after Initialize and Terminate. Failed starts are provoked by
 * withholding a proc, by refusing a registration or by answering the wrong error. The BinderTest
 * cases check that the running module uses the host's memory and follows tables that are replaced
 * or withdrawn beneath it.
 */
#include <set>
#include <sstream>
#include <string>

#include "host/ligo/container.h"
#include "tests/support/fixture.h"
#include "tests/support/scratch.h"

namespace test {
namespace {

// Gets one entry per registered proc, so a name recurs as often as its interface has procs. It
// lives at namespace scope because the captureless lambdas below can't reach a fixture member.
std::vector<std::string> registered;
// Gets one entry per withdrawn interface, however many procs that interface has.
std::vector<std::string> unregistered;
// Position, counted from 1, of the registration to refuse. With 0 none is refused, as size() + 1
// is at least 1.
size_t refused_registration;

/// A bare binder that writes down what it is told.
class StartupTest : public LeakCheckedTest {
 protected:
  StartupTest() {
    registered.clear();
    unregistered.clear();
    refused_registration = 0;
    Ligo ligo = Fetch<Ligo>();
    ligo.LigoRegisterProcAddress = [](const char* name, const char* method, const char* proc_name, LigoProc proc) {
      // Refusing comes before logging, so the size stays put and a further attempt would be
      // refused as well.
      if (registered.size() + 1 == refused_registration) return 0;
      registered.emplace_back(name);
      Register(name, {method, proc_name}, proc);
      return 1;
    };
    ligo.LigoUnregisterInterface = [](const char* name) {
      unregistered.emplace_back(name);
      Withdraw(name);
    };
    Provide(ligo);
  }
  // Runs even after a test that has stopped the module itself, so Terminate has to bear being
  // repeated.
  ~StartupTest() override { module_.Terminate(); }

  Binder binder_;
  const EntryPoints& module_ = ModuleUnderTest();
};

TEST_F(StartupTest, RegistersItsInterfacesInOrderAndWithdrawsThem) {
  // Each number counts the procs of its interface; together they make the 183 that the next test
  // expects. The order matters, since both logs are compared as sequences.
  const std::vector<std::pair<std::string, size_t>> interfaces = {{"QuorSWFNewPortInterface", 9},
                                                                  {"QuorVantleInterface", 66},
                                                                  {"QuorSWFGStatePortInterface", 22},
                                                                  {"VantleAnimationInterface", 26},
                                                                  {"VantleFrameInterface", 12},
                                                                  {"VantleMovieClipInterface", 5},
                                                                  {"VantleVideoStreamInterface", 4},
                                                                  {"VantleObjectInterface", 7},
                                                                  {"VantleButtonInterface", 7},
                                                                  {"VantleEventSoundInterface", 9},
                                                                  {"VantleSoundObjectInterface", 1},
                                                                  {"QuorSWFSymbolContextInterface", 1},
                                                                  {"NewQuorSWFSymbolContextInterface", 1},
                                                                  {"QuorVantleErrorStrategistInterface", 8},
                                                                  {"NewQuorVantleErrorObserverInterface", 1},
                                                                  {"QuorVantleErrorObserverInterface", 2},
                                                                  {"NewQuorVantleErrorResolverInterface", 1},
                                                                  {"QuorVantleErrorResolverInterface", 1}};
  std::vector<std::string> names;
  std::vector<std::string> procs;
  for (const auto& [name, count] : interfaces) {
    names.push_back(name);
    // Nine copies of the first name come before 66 of the second, and so on.
    procs.insert(procs.end(), count, name);
  }

  EXPECT_EQ(module_.GetVersion(), 0x10000U);
  ASSERT_EQ(module_.Initialize(Acquire), 1);
  EXPECT_EQ(registered, procs);
  module_.Terminate();
  // The second stop must withdraw nothing, or the names would appear twice in the comparison
  // below.
  module_.Terminate();
  EXPECT_EQ(unregistered, names);
}

TEST_F(StartupTest, StartsAgainAfterAStopAndOnlyRegistersWhenRunning) {
  for (int round = 0; round < 2; ++round) {
    nox::Install();
    quor::Install();
    ASSERT_EQ(module_.Initialize(Acquire), 1);
    // Emptied after the first start, so that what follows counts only the second Initialize.
    registered.clear();
    // This function finds nothing, so the answer 1 shows that a running module registers again
    // without needing anything from it.
    EXPECT_EQ(module_.Initialize([](const char*, const char*, const char*) -> LigoProc { return nullptr; }), 1);
    EXPECT_THAT(registered, SizeIs(183));
    // SWF tags in file order: FileAttributes, SetBackgroundColor, ShowFrame, End.
    EXPECT_THAT(Page().Read().Codes(), ElementsAre(69, 9, 1, 0));
    module_.Terminate();
    EXPECT_EQ(Alive(Resource::Block), 0);
    EXPECT_EQ(Alive(Resource::AtomReference), 0);
  }
}

TEST_F(StartupTest, AFailedStartFailsAgainUntilTheHostIsWhole) {
  static std::string missing;
  const auto acquire = [](const char* name, const char* method, const char* proc_name) {
    return missing == proc_name ? nullptr : Acquire(name, method, proc_name);
  };
  EXPECT_EQ(module_.Initialize(nullptr), 0);
  for (const char* proc_name : {"LigoRegisterProcAddress", "LigoReportError", "LigoUnregisterInterface",
                                "LigoGetUnregisterCountAddr", "LigoIsMultiThreaded", "LigoGetSignatureProc",
                                "LigoNewErrorProc", "LigoGetCStringProc", "LigoMemGetBlockSizeProc"}) {
    SCOPED_TRACE(proc_name);
    missing = proc_name;
    EXPECT_EQ(module_.Initialize(acquire), 0);
    // Repeated because a failed start must not leave the module looking as if it ran, which would
    // make the second attempt answer 1.
    EXPECT_EQ(module_.Initialize(acquire), 0);
    missing.clear();
    ASSERT_EQ(module_.Initialize(acquire), 1);
    EXPECT_FALSE(Movie(1, 1).ToSwf().empty());
    module_.Terminate();
  }

  LigoErrorInterface errors = Fetch<LigoErrorInterface>();
  // Each number but 0 now gives an out-of-memory error in place of the one asked for, and the
  // start must fail over it.
  errors.GetCoreError = [](uint32_t number) { return number == 0 ? nullptr : OutOfMemoryError().Detach(); };
  Provide(errors);
  EXPECT_EQ(module_.Initialize(Acquire), 0);
}

TEST_F(StartupTest, ARefusedRegistrationEndsTheStartButAllNamesAreWithdrawn) {
  // Aims at the tenth proc of the second interface: the first has 9, so 18 get through and the
  // 19th is refused.
  refused_registration = 9 + 10;
  EXPECT_EQ(module_.Initialize(Acquire), 0);
  EXPECT_THAT(registered, SizeIs(9 + 9));
  module_.Terminate();
  // This 18 counts interfaces, not the 18 procs above: the sixteen that were never reached are
  // withdrawn too.
  EXPECT_THAT(unregistered, SizeIs(18));
}

TEST_F(StartupTest, AsksTheBinderForAnInstanceThatIsNotAContainersPrimaryOne) {
  // Null until the movie is assigned to it, so nothing may reach the replaced NGetInstance before
  // then.
  static LigoContainer* real;
  LigoContainerInterface containers = Fetch<LigoContainerInterface>();
  containers.NGetInstance = [](void** result, LigoContainer*, LigoStringAtom*) -> LigoError* {
    *result = real->primary.instance;
    return nullptr;
  };
  Provide(containers);
  ASSERT_EQ(module_.Initialize(Acquire), 1);
  const Movie movie(1, 1, 6);
  real = movie;
  // The argument is a string, yet the replaced proc answers the movie's instance, and so the
  // movie's version 6 comes back.
  EXPECT_EQ(Fetch<VantleAnimationInterface>().GetSwfVersion(nox::String("a proxy")), 6U);
}

TEST(ExportsTest, AreTheThreeEntryPoints) {
  // Lists the names alone of the defined dynamic symbols. nm sorts them by name, hence the
  // alphabetical text below.
  const CommandResult listing = RunCommand({"nm", "-D", "--defined-only", "-j", VANTLE_MODULE_PATH});
  EXPECT_EQ(listing.output, "VantleGetVersion\nVantleInitialize\nVantleTerminate\n");
}

using BinderTest = ModuleTest;

TEST_F(BinderTest, TheModulesMemoryIsTheHostsAndAFailedWrappingLeaksNothing) {
  const auto animations = Fetch<VantleAnimationInterface>();
  const int64_t blocks = Alive(Resource::Block);
  FailCall(1);
  EXPECT_EQ(animations.NewSWFAnimation(), nullptr);
  FailAllocation(1);
  EXPECT_EQ(animations.NewSWFAnimation(), nullptr);
  EXPECT_THAT(TakeReports(), ElementsAre("injected failure", "bad allocation"));
  EXPECT_EQ(Alive(Resource::Block), blocks);

  // The standard library's own allocations too: this name lives in a std::string.
  const Movie movie(1, 1);
  TakePeakBytes();
  const int64_t before = TakePeakBytes();
  movie.AddExportAsset(NewAtom(std::string(100000, 'x')), 1);
  EXPECT_GE(TakePeakBytes() - before, 100000);
}

TEST_F(BinderTest, TablesFollowTheUnregisterCounter) {
  const Movie movie(1, 1);
  ASSERT_FALSE(movie.ToSwf().empty());

  const auto streams = Fetch<LigoSimpleStream>();
  LigoSimpleStream failing = streams;
  failing.Write = [](LigoContainer*, const void*, uint64_t) { return NewError("disk full").Detach(); };
  Provide(failing);
  // The first export used the old table, so this one fails only if the module notices the new one.
  // The write error isn't among the reports, as the next check finds just one other message.
  EXPECT_TRUE(movie.ToSwf().empty());

  Withdraw("LigoSimpleStream");
  EXPECT_TRUE(movie.ToSwf().empty());
  EXPECT_THAT(TakeReports(), ElementsAre("invalid container"));
  Provide(streams);

  const auto factory = Fetch<LigoStreamFactoryInterface>();
  Withdraw("LigoStreamFactoryInterface");
  EXPECT_TRUE(movie.ToSwf().empty());
  EXPECT_THAT(TakeReports(), ElementsAre("invalid container"));
  Provide(factory);
  // With both tables back, the same movie exports again; the failures in between have not spoilt
  // it.
  EXPECT_FALSE(movie.ToSwf().empty());
}

}  // namespace
}  // namespace test
