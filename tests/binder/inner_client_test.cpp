/*
 * Exercises the C++ layer through which the module itself talks to its host, along with its
 * matrix, sine and path helpers. Failures of the host have to surface as exceptions with exact
 * texts, while exceptions thrown inside the module's own callbacks have to end as reports, since
 * they cannot cross into the host. Tests that withdraw an interface or read reports rely on the
 * ClientTest fixture; the purely numeric ones do without it.
 */
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "binder/callbacks/clients.h"
#include "binder/lazy_terminate.h"
#include "hostclients/corvel_dictionary.h"
#include "hostclients/path_builder.h"
#include "hostclients/qelt_font.h"
#include "hostclients/quor_image.h"
#include "hostclients/sine_cosine.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;
using vantle::CLigoError;
using vantle::ContainerRef;

using ClientTest = ModuleTest;

TEST_F(ClientTest, HostErrorsAndExceptionsTurnIntoEachOther) {
  // Detach gives up the handle's reference, so ThrowLigoError owns the error. The inner lambda
  // captures by value because it outlives the parameters.
  const auto thrower = [](const char* component, uint32_t id) {
    return [=] { vantle::ThrowLigoError(NewError("text", component, id).Detach()); };
  };
  // Only the id 1 of exactly "Varn" turns into bad_alloc, and the error's own text is lost on the
  // way. "Varnish" shows that the component is compared whole and not as a prefix.
  EXPECT_THAT(thrower("Varn", 1), ThrowsMessage<std::bad_alloc>(StrEq("bad allocation")));
  EXPECT_THAT(thrower("Varn", 2), ThrowsMessage<CLigoError>(StrEq("text")));
  EXPECT_THAT(thrower("Varnish", 1), ThrowsMessage<CLigoError>(StrEq("text")));

  EXPECT_STREQ(vantle::LigoErrorFromException(std::bad_alloc()).what(), "out of memory");
  const CLigoError converted = vantle::LigoErrorFromException(std::range_error("too far"));
  EXPECT_STREQ(converted.what(), "too far");
  EXPECT_EQ(converted.GetComponent().view(), "Varn");
  // An exception that already carries a host error gives back that same container, not a copy.
  EXPECT_EQ(vantle::LigoErrorFromException(converted).ref().get(), converted.ref().get());
  EXPECT_STREQ(CLigoError().what(), "Invalid CLigoError");
}

// The objects are built in the order b, c, a, x, yet the log reads "ab": the LazyOrder decides,
// not the construction. Neither c nor x, whose own Init failed, is terminated.
TEST(LazyTerminateTest, AFailedInitTerminatesOnlyTheNewerObjects) {
  // Static, because a local class cannot use the automatic variables of the function around it.
  static std::string log;
  struct Logged final : vantle::LazyTerminate {
    Logged(vantle::LazyOrder order, char letter) : LazyTerminate(order), name(letter) {}
    // The exception must not leave InitLazyTerminateList, which answers false instead.
    bool Init() override { return name == 'x' ? throw std::bad_alloc() : true; }
    void Terminate() noexcept override { log += name; }
    char name;
  };
  Logged second(vantle::LazyOrder::TextCache, 'b');
  Logged oldest(vantle::LazyOrder::PortAtoms, 'c');
  Logged newest(vantle::LazyOrder::NoxObjectCache, 'a');
  Logged failing(vantle::LazyOrder::PortCache, 'x');
  EXPECT_FALSE(vantle::InitLazyTerminateList());
  EXPECT_EQ(log, "ab");
}

TEST_F(ClientTest, ObjectModelFailuresThrowOrLeaveEmpty) {
  const vantle::CNoxDict dict(
      vantle::CNoxObject(ContainerRef::Retain(nox::Dict({{"name", nox::String("x")}, {"list", nox::Array({})}}))));
  const auto fails_with = [](const char* message) { return ThrowsMessage<vantle::NoxException>(StrEq(message)); };
  EXPECT_THAT([&] { dict.GetArray("none"); }, fails_with("CNoxDict::Get failed"));
  EXPECT_THAT([&] { dict.GetArray("name"); }, fails_with("downcast from CNoxObject to CNoxArray failed"));
  EXPECT_THAT([&] { dict.GetArray("list").GetAt(0); }, fails_with("CNoxArray::GetAt subscript failed"));
  // LeaveEmpty covers both kinds of failure, a missing key and a value of the wrong type.
  EXPECT_FALSE(dict.GetArray("none", vantle::OnFailure::LeaveEmpty));
  EXPECT_FALSE(dict.GetArray("name", vantle::OnFailure::LeaveEmpty));
}

// The exceptions leave the strategist's answers as they were, true for the warning and false for
// the fatal error. A thrown int has no text to pass on, so it is reported as "unknown Ligo error".
TEST_F(ClientTest, TheModulesOwnObserverHearsAStrategistAndItsExceptionsAreReported) {
  struct Throwing final : vantle::ClientQuorVantleErrorObserver {
    void Warning(const vantle::CNoxString& condition, const vantle::CNoxObject&) override {
      throw std::runtime_error(condition.Get());
    }
    void FatalError(const vantle::CNoxString&, const vantle::CNoxObject&) override { throw 1; }
  };
  const vantle::CQuorVantleErrorStrategist strategist;
  const auto only = [](const char* text) {
    return vantle::CNoxArray(ContainerRef::Retain(nox::Array({nox::String(text)})));
  };
  strategist.AttachObserver(vantle::CQuorVantleErrorObserver(std::make_unique<Throwing>()));
  strategist.AddWarningConditions(only("mild"));
  strategist.AddErrorConditions(only("grave"));
  EXPECT_TRUE(strategist.Error(vantle::CNoxString(strategist.GetWarningConditions().GetAt(0)), true));
  EXPECT_FALSE(strategist.Error(vantle::CNoxString(strategist.GetErrorConditions().GetAt(0)), true));
  EXPECT_THAT(TakeReports(), ElementsAre("mild", "unknown Ligo error"));
}

TEST_F(ClientTest, KeepsOneTableForEachClassOfContainersAndRefreshesItInPlace) {
  auto& cache = vantle::gVTabList<NoxObject, vantle::LazyOrder::NoxObjectCache>;
  const Handle first = nox::String("first");
  const auto* procs = cache.GetVTab(first);
  ASSERT_NE(procs, nullptr);
  // Registering and withdrawing an interface changes what the host offers, after which the table
  // has to be refreshed. It must keep its address, since callers may still hold the pointer.
  Register("Passing", {"Method", "Proc"}, FailLoudly);
  Withdraw("Passing");
  EXPECT_EQ(cache.GetVTab(nox::String("second")), procs);

  // A paint is no object of the object model. Asking again neither finds its procedures nor keeps another table.
  const Handle paint = Red();
  EXPECT_EQ(cache.GetVTab(paint), nullptr);
  // Counted after the first miss, so that whatever the first lookup keeps is not held against the
  // second.
  const int64_t atoms = Alive(Resource::AtomReference);
  EXPECT_EQ(cache.GetVTab(paint), nullptr);
  EXPECT_EQ(Alive(Resource::AtomReference), atoms);

  EXPECT_THAT([&] { cache.GetVTab(nullptr); }, ThrowsMessage<CLigoError>(StrEq("couldn't get signature")));
}

TEST_F(ClientTest, AnObserverOfTheModulesOwnIsDeletedWhenItCannotBeWrapped) {
  static int deleted = 0;
  struct Counted final : vantle::ClientQuorVantleErrorObserver {
    ~Counted() override { ++deleted; }
  };
  // Without this interface no container can be made, so the observer never gets an owner on the
  // host's side and has to be deleted on the way out, exactly once.
  Withdraw("NewQuorVantleErrorObserverInterface");
  EXPECT_THAT([] { vantle::CQuorVantleErrorObserver(std::make_unique<Counted>()); },
              ThrowsMessage<vantle::VarnException>(StrEq("couldn't construct NewQuorVantleErrorObserver")));
  EXPECT_EQ(deleted, 1);
}

// The first call passes a condition and no context, giving true, false. Without the string
// interface the condition arrives empty, while the context, which need not be a string, still
// arrives: false, true.
TEST_F(ClientTest, AnObserverHearsAnEmptyConditionWithoutStrings) {
  static std::vector<bool> heard;
  struct Recording final : vantle::ClientQuorVantleErrorObserver {
    void Warning(const vantle::CNoxString& condition, const vantle::CNoxObject& context) override {
      heard.push_back(static_cast<bool>(condition));
      heard.push_back(static_cast<bool>(context));
    }
  };
  const vantle::CQuorVantleErrorObserver observer(std::make_unique<Recording>());
  const Handle condition = nox::String("mild");
  observer.Warning(vantle::CNoxString(ContainerRef::Retain(condition)), {});
  Withdraw("NoxStringInterface");
  observer.Warning(vantle::CNoxString(ContainerRef::Retain(condition)),
                   vantle::CNoxObject(ContainerRef::Retain(condition)));
  EXPECT_THAT(heard, ElementsAre(true, false, false, true));
}

TEST_F(ClientTest, ReadsClonesTilesAndCMaps) {
  const vantle::CLigoStringAtom key("key");
  int value = 0;
  const vantle::CCorvelDictionary dictionary;
  dictionary.Set(key, &value, nullptr, nullptr);
  // The clone holds the same pointer, not a copy of the value behind it.
  EXPECT_EQ(dictionary.Clone().Get(key), &value);

  // Two pixels by one, cut into tiles of one pixel, make two tiles; the third request finds none.
  const Handle plain = quor::Image({.space = quor::GraySpace(), .bounds = {0, 0, 2, 1}, .pixels = {1, 2}});
  vantle::CQuorVirtualImageIterator tiles;
  vantle::CQuorImage(ContainerRef::Retain(quor::TiledImage(plain, {1, 1}))).InstantiateImage(tiles);
  EXPECT_TRUE(tiles.GetTile());
  EXPECT_TRUE(tiles.GetTile());
  EXPECT_FALSE(tiles.GetTile());

  const vantle::CQeltFontDict font(vantle::CQeltBase::Retain(
      qelt::CompositeFont({{.font = qelt::LoadFont("DejaVuSans.ttf"), .cmap_name = "Latin"}})));
  EXPECT_EQ(font.GetNthUmbelEncoding(0).GetCMap().GetName().view(), "Latin");
}

TEST(MatrixTest, KnowsItsLimits) {
  // As a float, 1 + 1e-6F is about 9.54e-7 above 1 and still within the tolerance; the next one,
  // about 2.03e-6 above, is not.
  EXPECT_TRUE(vantle::IsIdentityMatrix({1 + 1e-6F, 0, 0, 1, 0, 0}));
  EXPECT_FALSE(vantle::IsIdentityMatrix({1 + 2e-6F, 0, 0, 1, 0, 0}));
  EXPECT_TRUE(vantle::IsMatrixInvertible({1e-10F, 0, 0, 1e-10F, 0, 0}));
  // The determinant is 1 * 4 - 2 * 2 = 0, and a matrix without an inverse yields the identity
  // instead of an exception.
  EXPECT_TRUE(vantle::AreEqual(vantle::InvertMatrix({1, 2, 2, 4, 5, 6}), vantle::kIdentityMatrix));
  // The determinant is 0 * 0 - 2 * -4 = 8, so the translation becomes (-4 * 6 - 0 * 8) / 8 = -3
  // and (2 * 8 - 0 * 6) / 8 = 2.
  EXPECT_TRUE(vantle::AreEqual(vantle::InvertMatrix({0, 2, -4, 0, 8, 6}), {0, -0.25F, 0.5F, 0, -3, 2}));
  // The determinant, 2^-132, has no reciprocal in a float; the inverse has.
  EXPECT_TRUE(vantle::AreEqual(vantle::InvertMatrix({0x1p-66F, 0, 0, 0x1p-66F, 0x1p-66F, 0x1p-65F}),
                               {0x1p66F, 0, 0, 0x1p66F, -1, -2}));
  // The cosine of a quarter turn keeps its tiny remainder and is not rounded to zero.
  EXPECT_TRUE(
      vantle::AreEqual(vantle::RotateMatrix(vantle::kIdentityMatrix, 90), {6.123234e-17F, 1, -1, 6.123234e-17F, 0, 0}));
}

// The C runtime of Windows is off by far more than this near the zeros, which turned quarter turns askew there.
TEST(MatrixTest, SinesAndCosinesAreTheModulesOwn) {
  constexpr double kPi = std::numbers::pi;
  // Where the angle is π as a double, the result is what that double misses π by, which a sine has to the last bit.
  constexpr double kMissedHalfPi = 6.123233995736766e-17;
  const struct {
    double radians;
    double sine;
    double cosine;
  } exact[] = {{0, 0, 1}, {kPi / 2, 1, kMissedHalfPi}, {kPi, 2 * kMissedHalfPi, -1}, {-kPi / 2, -1, kMissedHalfPi}};
  for (const auto& [radians, sine, cosine] : exact) {
    EXPECT_EQ(vantle::SineAndCosine(radians).sine, sine) << radians;
    EXPECT_EQ(vantle::SineAndCosine(radians).cosine, cosine) << radians;
  }
  // The step of 0.37 is no simple fraction of a quarter turn, so the angles fall all over the
  // circle. The C runtime serves only as a rough check, hence the tolerance.
  for (double radians = -1000; radians < 1000; radians += 0.37) {
    const vantle::SineCosine turned = vantle::SineAndCosine(radians);
    EXPECT_NEAR(turned.sine, std::sin(radians), 1e-13) << radians;
    EXPECT_NEAR(turned.cosine, std::cos(radians), 1e-13) << radians;
  }
  EXPECT_TRUE(std::isnan(vantle::SineAndCosine(INFINITY).sine));
  EXPECT_TRUE(std::isnan(vantle::SineAndCosine(NAN).cosine));
}

// One MoveTo and 199 LineTo make 200 points, and closing adds the start (5, 6) as the last, 201 in
// all. The second ClosePath adds nothing.
TEST_F(ClientTest, APathKeepsItsElementsAsItGrowsAndIsCopied) {
  vantle::PathBuilder path;
  EXPECT_THAT([&] { path.LineTo({}); }, ThrowsMessage<CLigoError>(StrEq("no current point")));
  path.MoveTo({5, 6});
  for (int i = 1; i < 200; ++i) path.LineTo({static_cast<float>(i), 0});
  vantle::PathBuilder copy = path;
  // Emptying the original after the copy shows that the two share no storage.
  path.Reset();
  copy.ClosePath();
  copy.ClosePath();
  const vantle::PathData data = copy.data();
  // Has to stop the test on failure, as the loop below indexes up to 199.
  ASSERT_THAT(data.points, SizeIs(201));
  for (int i = 1; i < 200; ++i) EXPECT_EQ(data.points[i].x, i);
  EXPECT_EQ(data.operations.back(), kQuorClosePath);
  EXPECT_EQ(data.points.back().y, 6);
}

}  // namespace
}  // namespace test
