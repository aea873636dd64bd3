/*
 * Checks the text and font procedures of host/qelt against a known font file and against fonts
 * made from it. A test builds a text or font object with helpers such as Text, RawText or
 * CompositeFont, passes it through an interface obtained by Fetch, and compares the answer with
 * figures worked out from the font's own tables. Glyphs, Outline and BoundsOf wrap the calls that
 * need several out-parameters and copy the answers into plain values. Most texts are set at the
 * size of the em, so that expected coordinates are the file's own units. The fixture installs the
 * procedures and, after the test body, counts the objects still alive, so a leaked reference fails
 * the test that caused it.
 */
#include "host/qelt/qelt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "host/ligo/atom.h"
#include "host/ligo/binder.h"
#include "host/ligo/error.h"
#include "host/ligo/memory.h"
#include "host/ligo/registry.h"
#include "host/quor/quor.h"

namespace host::qelt {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// From the tables of DejaVuSans.ttf, whose em has 2048 units:
//   glyph  index  advance  box
//   L      47     1141     201, 0, 1130, 1493
//   O      50     1612     115, -29, 1497, 1520
constexpr float kEm = 2048;
constexpr uint16_t kGlyphL = 47;
constexpr VantleMatrix kIdentity = {1, 0, 0, 1, 0, 0};

// Copying through memcpy puts no alignment demand on the buffer. Bytes left over after the last
// whole T are dropped, and an empty buffer skips the copy because the vector's data pointer may
// then be null.
template <class T>
std::vector<T> ValuesOf(LigoSharedBuff* buffer) {
  std::vector<T> values(BytesOf(buffer).size() / sizeof(T));
  if (!values.empty()) std::memcpy(values.data(), BytesOf(buffer).data(), values.size() * sizeof(T));
  return values;
}

// Copies what GetGlyphs returns, since the text is often a temporary that has gone by the time the
// expectations run. The three buffers are read without being adopted, so no reference is released
// here.
struct Glyphs {
  explicit Glyphs(const Handle& text) {
    std::array<LigoSharedBuff*, 3> buffers = {};
    Check(Fetch<QeltText>().GetGlyphs(text, &buffers[0], &buffers[1], &buffers[2], &byte_order));
    records = ValuesOf<QeltGlyphRecord>(buffers[0]);
    characters = ValuesOf<uint8_t>(buffers[1]);
    table = ValuesOf<uint32_t>(buffers[2]);
  }

  std::vector<QeltGlyphRecord> records;
  std::vector<uint8_t> characters;
  std::vector<uint32_t> table;
  uint32_t byte_order = 0;
};

// GetState is called before the outlines are added and yields pointers to the path's own pointers.
// Reading through them only after GetOutlines finds the arrays where they are then, even if growth
// has moved them. Points and operations run in parallel, so the number of operations also gives
// the number of points.
struct Outline {
  explicit Outline(const Handle& text) {
    const auto shared = Fetch<QuorSharedBezierPathInterface>();
    const Handle path = Handle::Adopt(shared.NewPath(4, nullptr));
    VantlePoint** first_point = nullptr;
    uint32_t** begin = nullptr;
    uint32_t** end = nullptr;
    Check(shared.GetState(path, &first_point, &begin, &end, {}, {}, {}, {}, {}, {}));
    int32_t result = 0;
    Check(Fetch<QeltText>().GetOutlines(text, nullptr, nullptr, kQeltOutlineMode, path, &result));
    operations.assign(*begin, *end);
    points.assign(*first_point, *first_point + operations.size());
  }

  std::vector<VantlePoint> points;
  std::vector<uint32_t> operations;
};

VantleIntRect BoundsOf(const Handle& text, const VantleMatrix& matrix = kIdentity) {
  VantleIntRect bounds = {};
  Check(Fetch<QeltText>().GetBoundingBox(text, &matrix, &bounds));
  return bounds;
}

// The members are initialised before the constructor body runs, so binder_ exists first, then
// sans_ is loaded, and only then are the two modules installed.
class QeltTest : public testing::Test {
 protected:
  QeltTest() {
    quor::Install();
    Install();
  }

  // The objects local to a test body are gone by now, but sans_ still holds its font. It has to be
  // let go before the counts are taken, or each test would report a leak.
  void TearDown() override {
    sans_ = {};
    for (const Resource resource :
         {Resource::EngineObject, Resource::Container, Resource::SharedBuffer, Resource::AtomReference}) {
      EXPECT_EQ(Alive(resource), 0) << static_cast<int>(resource);
    }
  }

  Binder binder_;
  Font sans_ = LoadFont("DejaVuSans.ttf");
};

TEST_F(QeltTest, OutlinesStandUprightAtTheirOrigin) {
  const Outline letter(Text(sans_, U"L", {.size = kEm, .x = 10, .y = 20}));
  EXPECT_THAT(letter.operations, ElementsAre(kQuorMoveTo, kQuorLineTo, kQuorLineTo, kQuorLineTo, kQuorLineTo,
                                             kQuorLineTo, kQuorClosePath));
  // These are corners of the L's box moved by the origin: 201 + 10 = 211, 1130 + 10 = 1140 and
  // 1493 + 20 = 1513. The foot at 20 and the top at 1513 show that y grows upwards.
  EXPECT_THAT(letter.points, testing::IsSupersetOf({FieldsAre(211, 1513), FieldsAre(211, 20), FieldsAre(1140, 20)}));
}

TEST_F(QeltTest, CubicsAreTheFilesQuadratics) {
  const Outline letter(Text(sans_, U"O", {.size = kEm}));
  int curves = 0;
  for (size_t i = 0; i < letter.points.size(); ++i) {
    if (letter.operations[i] != kQuorCurveTo) continue;
    // A curve takes three entries, with i at the first, so its starting point is the entry before
    // it. The extra step of 2 below, with the loop's own, moves past all three.
    const VantlePoint* p = &letter.points[i - 1];
    // A cubic is a quadratic when its third difference vanishes.
    EXPECT_NEAR(p[3].x - 3 * p[2].x + 3 * p[1].x - p[0].x, 0, 0.01);
    EXPECT_NEAR(p[3].y - 3 * p[2].y + 3 * p[1].y - p[0].y, 0, 0.01);
    ++curves;
    i += 2;
  }
  EXPECT_GE(curves, 8);
  // The letter O has an outer and an inner contour, and each must be closed.
  EXPECT_THAT(letter.operations, testing::Contains(kQuorClosePath).Times(2));
}

TEST_F(QeltTest, LayoutFollowsAdvancesAndKeepsMarksWithTheirBase) {
  const auto at = [](float x, float y) { return FieldsAre(testing::_, 0, x, y); };
  // A letter spacing of 0.5 em adds 1024 units. The O stands at 1141 + 1024 = 2165, its accent at
  // 2165 + 1612 = 3777 with no spacing between them, and the next L at 3777 + 1024 = 4801, so the
  // spacing follows the mark.
  EXPECT_THAT(Glyphs(Text(sans_, U"LO\u0301L", {.size = kEm, .y = 5, .letter_spacing = 0.5})).records,
              ElementsAre(at(0, 5), at(2165, 5), at(3777, 5), at(4801, 5)));
  // Vertical text goes down by the size for each glyph, here 10, and keeps its x.
  EXPECT_THAT(Glyphs(Text(sans_, U"LO", {.size = 10, .x = 3, .vertical = true})).records,
              ElementsAre(at(3, 0), at(3, -10)));

  const Glyphs glyphs(Text(sans_, U"O\u0301"));
  std::array<uint32_t, 2> classes = {};
  uint32_t written = 0;
  Check(Fetch<QeltFontDictInterface>().GetGlyphClassValues(sans_, &written, glyphs.records.data(), 2, classes.data()));
  EXPECT_EQ(written, 2U);
  EXPECT_THAT(classes, ElementsAre(testing::Ne(kQeltCombiningMark), kQeltCombiningMark));
}

TEST_F(QeltTest, BoundsRoundOutwardsAndSurviveWildMatrices) {
  const Handle text = Text(sans_, U"LO ", {.size = kEm});
  // The O's box begins after the L's advance, so the right edge is 1141 + 1497 = 2638. The space
  // has no box and adds nothing.
  EXPECT_THAT(BoundsOf(text), FieldsAre(201, -29, 2638, 1520));
  // This matrix turns and quarters the text: x becomes 1000 - y / 4 and y becomes x / 4. The exact
  // box of 620, 50.25, 1007.25, 659.5 is widened to whole numbers on each side.
  EXPECT_THAT(BoundsOf(text, {0, 0.25, -0.25, 0, 1000, 0}), FieldsAre(620, 50, 1008, 660));
  EXPECT_THAT(BoundsOf(Text(sans_, U" ")), FieldsAre(0, 0, 0, 0));

  using Limits = std::numeric_limits<int32_t>;
  // Finite input that overflows is clamped to the integer range, while the NaN cases below are
  // refused.
  EXPECT_THAT(BoundsOf(text, {1, 0, 0, 3e38F, 0, 0}), FieldsAre(201, Limits::min(), 2638, Limits::max()));
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(BoundsOf(text, {1, 0, 0, 1, kNan, 0}), std::runtime_error);
  EXPECT_THROW(BoundsOf(Text(sans_, U"L", {.size = kNan})), std::runtime_error);
  // The right edge of the L would lie near 3e38 * 1130 / 2048 + 3e38, about 4.7e38, which is more
  // than a float can hold.
  EXPECT_THROW(Outline(Text(sans_, U"L", {.size = 3e38F, .x = 3e38F})), std::runtime_error);
  EXPECT_THROW(BoundsOf(TextList({})), std::runtime_error);
}

TEST_F(QeltTest, TableHoldsByteOffsetsPastASurrogatePair) {
  const Glyphs glyphs(Text(sans_, U"a\U0001F600b", {.big_endian = true}));
  EXPECT_EQ(glyphs.byte_order, uint32_t{kQeltBigEndian});
  EXPECT_THAT(glyphs.characters, ElementsAre(0, 'a', 0xD8, 0x3D, 0xDE, 0x00, 0, 'b'));
  // The entries form pairs whose second value is a byte offset: 0 for the a, 2 for the surrogate
  // pair and 6 for the b, because the pair takes four bytes.
  EXPECT_THAT(glyphs.table, ElementsAre(1, 0, 1, 2, 1, 6));
  EXPECT_THAT(Glyphs(Text(sans_, U"\u00E9")).characters, ElementsAre(0xE9, 0));
  EXPECT_THAT(Glyphs(Text(sans_, U"a", {.character_table = false})).table, IsEmpty());
}

TEST_F(QeltTest, LargeFontRepeatsTheFilesGlyphs) {
  constexpr uint16_t kFileGlyphs = 6253;
  const Font large = LoadFont("DejaVuSans.ttf", {.glyph_count = 20000});
  const auto bounds = [&](uint16_t glyph) {
    return BoundsOf(RawText(large, {.records = {{.glyph = glyph}}, .matrix = {kEm, 0, 0, -kEm, 0, 0}}));
  };
  // Glyph numbers past the file's wrap round: 3 * 6253 + 47 = 18806 is below 20000 and draws the
  // L. The next repeat, 25059, is beyond the font's glyph count and has an empty box.
  EXPECT_THAT(bounds(3 * kFileGlyphs + kGlyphL), FieldsAre(201, 0, 1130, 1493));
  EXPECT_THAT(bounds(4 * kFileGlyphs + kGlyphL), FieldsAre(0, 0, 0, 0));
}

TEST_F(QeltTest, CompositeGlyphsComeFromTheirComponents) {
  // The first component supplies only the O, and other characters fall to the second, which is
  // halved. A given cfma is passed on to CompositeFont in addition to the components.
  const auto composite = [&](std::optional<std::vector<uint8_t>> cfma) {
    return CompositeFont(
        {{.font = sans_, .characters = U"O"}, {.font = sans_, .matrix = {0.5, 0, 0, 0.5, 0, 0}, .centred = true}},
        std::move(cfma));
  };
  const Font centred = composite({});
  // The second field is the component's index. The O still starts at 1141, so halving the L's
  // component does not halve its advance.
  EXPECT_THAT(Glyphs(Text(centred, U"LO", {.size = kEm})).records,
              ElementsAre(FieldsAre(kGlyphL, 1, 0, 0), FieldsAre(50, 0, 1141, 0)));
  // Halved about the middle of its advance and of the em box, which runs from -492 to 1556: (570.5, 532).
  EXPECT_THAT(BoundsOf(Text(centred, U"L", {.size = kEm})), FieldsAre(385, 266, 851, 1013));
  // With this table the L is halved about the origin instead: 201 / 2 = 100.5 rounds down to 100
  // and 1493 / 2 = 746.5 rounds up to 747.
  EXPECT_THAT(BoundsOf(Text(composite(std::vector<uint8_t>(21)), U"L", {.size = kEm})), FieldsAre(100, 0, 565, 747));
  // Only components 0 and 1 exist, so records naming 2 or -1 draw nothing and raise no error.
  EXPECT_THAT(Outline(RawText(centred, {.records = {{kGlyphL, 2, 0, 0}, {kGlyphL, -1, 0, 0}}})).points, IsEmpty());

  const auto fonts = Fetch<QeltFontDictInterface>();
  std::array<uint8_t, 28> cfma = {};
  uint64_t size = cfma.size();
  int32_t found = 0;
  Check(fonts.GetUmbelCFMA(centred, &found, cfma.data(), &size));
  EXPECT_EQ(cfma, (std::array<uint8_t, 28>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  VantleMatrix matrix = {};
  EXPECT_THROW(Check(fonts.GetNthUmbelMatrix(centred, 2, &matrix)), std::runtime_error);
}

TEST_F(QeltTest, NamesStyleAndMetricsComeFromTheFile) {
  const auto fonts = Fetch<QeltFontDictInterface>();
  const Font bold = LoadFont("DejaVuSans-Bold.ttf");
  uint32_t style = 0;
  Check(fonts.GetStyle(bold, &style));
  EXPECT_EQ(style, uint32_t{kQeltBold});

  LigoStringAtom* name = nullptr;
  Check(fonts.GetFontName(bold, &name, nullptr, nullptr, 0));
  EXPECT_STREQ(TextOf(Atom::Adopt(name)), "DejaVuSans-Bold");

  // The array is shorter than the family name, so the answer is cut to the four units that fit.
  std::array<uint16_t, 4> family = {};
  uint64_t length = family.size();
  int32_t found = 0;
  Check(fonts.GetFamilyName(bold, &found, family.data(), &length, 1));
  EXPECT_THAT(family, ElementsAre('D', 'e', 'j', 'a'));
  Check(fonts.GetFamilyName(LoadFont("DejaVuSans.ttf", {.family_name = u""}), &found, family.data(), &length, 1));
  EXPECT_FALSE(found);

  std::array<float, 3> metrics = {};
  Check(fonts.GetHorizontalMetrics(bold, &metrics[0], &metrics[1], &metrics[2]));
  // Metrics are fractions of the em, not file units, and the first of them is negative.
  EXPECT_THAT(metrics, ElementsAre(-1901 / kEm, 483 / kEm, 0));
}

TEST_F(QeltTest, GlyphsHaveWidthsAndOneByteCodes) {
  QeltObject* encoding = nullptr;
  Check(Fetch<QeltEncodingInterface>().NewFromPreDefEncoding(&encoding, kQeltCharacterEncoding));
  // The test takes a reference of its own to the encoding, whereas the translator and the instance
  // below arrive with one that is adopted.
  const auto held = Owned<QeltObject>::Retain(encoding);
  const auto translators = Fetch<QeltTranslatorInterface>();
  QeltObject* made = nullptr;
  Check(translators.NewTranslator(&made, encoding, sans_));
  const auto translator = Owned<QeltObject>::Adopt(made);
  // Gives the one-byte code of a character's glyph, or -1 when nothing was translated, which keeps
  // a missing code apart from code 0.
  const auto code_of = [&](char32_t character) {
    uint32_t count = 0;
    uint8_t code = 0;
    uint64_t length = 0;
    Check(translators.TranslateGlyphID(translator, &count, GlyphOf(sans_, character), &code, 1, &length, 1));
    return count ? code : -1;
  };
  EXPECT_EQ(code_of(U'\u00FF'), 0xFF);
  EXPECT_EQ(code_of(U'\u0100'), -1);

  const auto instances = Fetch<QeltFontInstanceInterface>();
  Check(instances.NewFontInstance(&made, sans_, &kIdentity, 0, {}, {}, {}, {}, kQeltDefaultOptions, {}, {}));
  const auto instance = Owned<QeltObject>::Adopt(made);
  float width = 0;
  Check(instances.GetWidth(instance, &width, kGlyphL, 0, 0));
  EXPECT_EQ(width, 1141 / kEm);
  // A translator is also a QeltObject, so the compiler accepts it here and the call itself has to
  // refuse the wrong kind.
  EXPECT_THROW(Check(instances.GetWidth(translator, &width, kGlyphL, 0, 0)), std::runtime_error);
}

}  // namespace
}  // namespace host::qelt
