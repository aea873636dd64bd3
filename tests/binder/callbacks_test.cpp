/*
 * Drives the error strategist, its observers and its resolver through the interfaces a host
 * fetches. A Listener stands behind the observer and resolver containers: its address travels as
 * the client pointer, and each of their calls comes back through Hear, which logs a line for the
 * tests to compare. The containers hold only that bare pointer, so a listener has to be declared
 * before the strategist that may call or destroy it.
 */
#include <functional>
#include <string>
#include <string_view>

#include "host/ligo/container.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

struct Listener {
  std::vector<std::string> heard;
  std::function<void()> on_warning = [] {};
  // The resolver's answer: 0 drops the condition, 1 makes it a warning, 2 makes it fatal.
  uint32_t verdict = 0;
  int destroyed = 0;
  std::string_view let_go_on;  ///< What the listener hears when it calls let_go.
  std::function<void()> let_go = [] {};

  static void Destroy(void* client) { ++static_cast<Listener*>(client)->destroyed; }

  // With "warning ", "first" and "page 3" the entry reads "warning first in page 3"; a null
  // context leaves out the " in " part.
  static Listener& Hear(void* client, const char* what, LigoContainer* condition, LigoContainer* context) {
    auto& listener = *static_cast<Listener*>(client);
    listener.heard.push_back(what + nox::TextOf(condition) + (context ? " in " + nox::TextOf(context) : ""));
    // Compared as text, trailing space included, so let_go_on has to be "asked " and not "asked".
    if (what == listener.let_go_on) listener.let_go();
    return listener;
  }

  Handle Observer() {
    return Handle::Adopt(Fetch<NewQuorVantleErrorObserverInterface>().NewExternalQuorVantleErrorObserver(
        this, Destroy,
        [](void* client, LigoContainer* what, LigoContainer* where) {
          Hear(client, "warning ", what, where).on_warning();
        },
        [](void* client, LigoContainer* what, LigoContainer* where) { Hear(client, "fatal ", what, where); }));
  }

  Handle Resolver() {
    // Without a destroy callback, the end of a resolver leaves `destroyed` alone, and the count
    // speaks for observers.
    return Handle::Adopt(Fetch<NewQuorVantleErrorResolverInterface>().NewExternalQuorVantleErrorResolver(
        this, nullptr, [](void* client, LigoContainer* what, LigoContainer* where) {
          return Hear(client, "asked ", what, where).verdict;
        }));
  }
};

Strategist NewStrategist(LigoContainer* resolver = nullptr) {
  return Handle::Adopt(Fetch<QuorVantleErrorStrategistInterface>().NewQuorVantleErrorStrategist(resolver));
}

Handle Strings(std::initializer_list<const char*> texts) {
  std::vector<Handle> strings;
  for (const char* text : texts) strings.push_back(nox::String(text));
  return nox::Array(strings);
}

std::vector<std::string> TextsOf(LigoContainer* array) {
  std::vector<std::string> texts;
  for (const Handle& string : nox::ElementsOf(array)) texts.push_back(nox::TextOf(string));
  return texts;
}

using CallbacksTest = ModuleTest;

// The two sets come before the resolver: "mild" only warns although the verdict would be 2, and
// "grave" is fatal although it would be 1; neither is asked about. A warning that no resolver
// decided answers with `recoverable` itself, hence 7 and not 1.
TEST_F(CallbacksTest, RoutesConditions) {
  struct Case {
    const char* condition;
    uint8_t recoverable;
    // Empty means that there is no resolver, which differs from one that answers 0.
    std::optional<uint32_t> verdict;
    int answer;
    std::vector<std::string> heard;
  };
  for (const Case& c : std::vector<Case>{
           {"new", 7, {}, 7, {"warning new"}},
           {"new", 7, 0, 1, {"asked new"}},
           {"new", 7, 1, 1, {"asked new", "warning new"}},
           {"new", 7, 2, 0, {"asked new", "fatal new"}},
           {"mild", 7, 2, 7, {"warning mild"}},
           {"mild", 0, 1, 0, {"fatal mild"}},
           {"grave", 7, 1, 0, {"fatal grave"}},
       }) {
    SCOPED_TRACE(c.heard.back());
    Listener listener = {.verdict = c.verdict.value_or(0)};
    const Strategist strategist = NewStrategist(c.verdict ? listener.Resolver() : Handle());
    strategist.AddWarningConditions(Strings({"mild"}));
    strategist.AddErrorConditions(Strings({"grave"}));
    strategist.AttachObserver(listener.Observer());
    EXPECT_EQ(strategist.Error(nox::String(c.condition), c.recoverable, nullptr), c.answer);
    // Once an error was fatal, the strategist answers 1 to later ones and tells nobody, even if
    // they are unrecoverable. The comparison of `heard` below would show a stray "later".
    if (c.answer == 0) {
      EXPECT_EQ(strategist.Error(nox::String("later"), 0, nullptr), 1);
    }
    EXPECT_EQ(listener.heard, c.heard);
  }
}

// An error condition outranks a warning: adding "both" to the errors takes it out of the warnings,
// and adding it to the warnings again answers 1 but changes nothing.
TEST_F(CallbacksTest, KeepsEachConditionInOneSetGreatestFirst) {
  const Strategist strategist = NewStrategist();
  EXPECT_EQ(strategist.AddWarningConditions(Strings({"a", "both", "\xE9", "ab", "a"})), 1);
  EXPECT_EQ(strategist.AddErrorConditions(Strings({"both"})), 1);
  EXPECT_EQ(strategist.AddWarningConditions(Strings({"both"})), 1);
  // The number ends the run: "z" before it stays added, "y" after it is never reached.
  EXPECT_EQ(strategist.AddErrorConditions(nox::Array({nox::String("z"), nox::Number(1), nox::String("y")})), 0);
  EXPECT_THAT(TakeReports(), ElementsAre("downcast from CNoxObject to CNoxString failed"));
  // Bytes compare as unsigned, or "\xE9" would sort last, and a longer text precedes its own
  // prefix.
  EXPECT_THAT(TextsOf(strategist.GetWarningConditions()), ElementsAre("\xE9", "ab", "a"));
  EXPECT_THAT(TextsOf(strategist.GetErrorConditions()), ElementsAre("z", "both"));
}

TEST_F(CallbacksTest, AnObserverMayCallBackAndLeave) {
  Listener listener;
  {
    const Strategist strategist = NewStrategist();
    const Handle observer = listener.Observer();
    listener.on_warning = [&] {
      // An error raised while another is being routed is answered 1 and not heard.
      EXPECT_EQ(strategist.Error(nox::String("nested"), 0, nullptr), 1);
      strategist.RemoveObserver(observer);
    };
    strategist.AttachObserver(observer);
    // Attached twice, the observer still hears "first" once.
    strategist.AttachObserver(observer);

    // A failure while routing must not leave the strategist deaf.
    int64_t call = 0;
    // Each round makes a later call fail, until DisarmFaults answers true or the warning has got
    // through.
    do {
      FailCall(++call);
      strategist.Error(nox::String("first"), 1, nox::String("page 3"));
    } while (!DisarmFaults() && listener.heard.empty());
    EXPECT_THAT(TakeReports(), testing::Not(IsEmpty()));
    // Whether or not the callback's own removal went through, nobody may hear "second".
    strategist.RemoveObserver(observer);
    strategist.Error(nox::String("second"), 1, nullptr);
    // The local handle still holds the observer, so only the end of this scope destroys it.
    EXPECT_EQ(listener.destroyed, 0);
  }
  EXPECT_THAT(listener.heard, ElementsAre("warning first in page 3"));
  EXPECT_EQ(listener.destroyed, 1);
  TakeReports();
}

TEST_F(CallbacksTest, AStrategistLivesUntilTheCallThatLetsGoOfItReturns) {
  const auto strategists = Fetch<QuorVantleErrorStrategistInterface>();
  struct Case {
    std::string_view let_go_on;
    uint8_t recoverable;
    std::optional<uint32_t> verdict;
    uint8_t answer;
  };
  for (const Case& c : std::vector<Case>{
           {"warning ", 7, {}, 7},
           {"fatal ", 0, {}, 0},
           {"asked ", 7, 0, 1},
           {"asked ", 7, 1, 1},
           {"asked ", 7, 2, 0},
       }) {
    // The 9 only marks a case without a resolver in the trace.
    SCOPED_TRACE(std::string(c.let_go_on) + std::to_string(c.verdict.value_or(9)));
    Listener listener = {.verdict = c.verdict.value_or(0), .let_go_on = c.let_go_on};
    Handle strategist =
        Handle::Adopt(strategists.NewQuorVantleErrorStrategist(c.verdict ? listener.Resolver() : Handle()));
    strategists.AttachObserver(strategist, listener.Observer());
    // Empties the only handle in the middle of Error, which then has to finish on a hold of its
    // own.
    listener.let_go = [&] { strategist = Handle(); };
    EXPECT_EQ(strategists.Error(strategist, nox::String("end"), c.recoverable, nullptr), c.answer);
    EXPECT_FALSE(strategist);
    // The observer's handle was a temporary, so its end shows that the strategist is gone too.
    EXPECT_EQ(listener.destroyed, 1);
  }
}

TEST_F(CallbacksTest, ContainersCarryTheirImplementationAndInterfaceNames) {
  Listener listener;
  const Strategist strategist = NewStrategist();
  const Handle observer = listener.Observer();
  const Handle resolver = listener.Resolver();
  // The callback is never called here, but a null one would make the factory fail.
  const Handle context = Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(
      &listener, nullptr, [](void*, LigoContainer*, uint32_t, uint32_t* use_name) -> LigoStringAtom* {
        *use_name = 0;
        return nullptr;
      }));
  struct Case {
    LigoContainer* container;
    const char* implementation;
    const char* interface_name;
  };
  for (const Case& c : {
           Case{strategist, "QuorVantleErrorStrategistLigoImpl", "VantleErrorStrategistInterface"},
           Case{observer, "QuorVantleErrorObserverImpl", "QuorVantleErrorObserverInterface"},
           Case{resolver, "QuorVantleErrorResolverImpl", "QuorVantleErrorResolverInterface"},
           Case{context, "QuorSWFSymbolContextImpl", "QuorSWFSymbolContextInterface"},
       }) {
    ASSERT_TRUE(c.container);
    EXPECT_STREQ(c.container->primary.implementation, c.implementation);
    EXPECT_THAT(c.container->container_class->interfaces, ElementsAre(c.interface_name));
  }
}

// A factory takes over the client data even when it fails, so the caller must not destroy it
// again. Three failures, by a null callback, an allocation and a call, make a count of three.
TEST_F(CallbacksTest, AFactoryThatFailsDestroysTheClientDataOnce) {
  Listener listener;
  EXPECT_EQ(
      Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(&listener, Listener::Destroy, nullptr),
      nullptr);
  FailAllocation(1);
  EXPECT_FALSE(listener.Observer());
  FailCall(1);
  EXPECT_FALSE(listener.Observer());
  EXPECT_EQ(listener.destroyed, 3);
  EXPECT_THAT(TakeReports(), ElementsAre("null callback", "bad allocation", "injected failure"));
}

}  // namespace
}  // namespace test
