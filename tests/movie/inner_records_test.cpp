/*
 * Writes SWF records into a buffer and compares the result byte for byte with lists worked out by
 * hand. Written and header_of also compare the measured size with the bytes written, since a tag's
 * header states the length before the body follows. The button tests go further: they fill in a
 * script, write the whole movie and look at the button's tag among those that swf::Read returns.
 */
#include <map>
#include <string>

#include "binder/errors.h"
#include "host/ligo/stream.h"
#include "movie/animation.h"
#include "movie/button.h"
#include "movie/movie_clip.h"
#include "movie/swf/movie_stream.h"
#include "movie/swf/numbers.h"
#include "movie/swf/script_tags.h"
#include "movie/swf/unfilled_tags.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

using namespace vantle;

template <class Record>
Bytes Written(const Record& record) {
  OStreamBuffer buffer;
  BitWriter writer(&buffer);
  record.Write(writer);
  EXPECT_EQ(Measure(record), buffer.bytes().size());
  // Copied, as the buffer ends with this call.
  return {buffer.bytes().begin(), buffer.bytes().end()};
}

using RecordsTest = ModuleTest;

/// A clip for a button's states: a button that shows an id of nothing could not be exported.
SwfMovieClip& DefinedClip(SwfAnimation& animation) {
  SwfMovieClip& clip = animation.NewMovieClip();
  clip.BeginDefinition();
  clip.EndDefinition();
  return clip;
}

TEST_F(RecordsTest, Primitives) {
  // A half rounds up, not away from zero: 2.5 gives 3, but -2.5 gives -2.
  EXPECT_EQ(Round(2.5), 3);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(0.49), 0);
  // Two clear bits for no scale and no rotation, 00010 for a width of two, then two zeros of two
  // bits: eleven bits, padded to two bytes.
  EXPECT_THAT(Written(TagMatrix()), ElementsAre(0x04, 0x00));

  // 1 10010 | 01 0000... | 11 1000... | 0 | 00010 00 00
  EXPECT_THAT(Written(TagMatrix({1, 0, 0, -0.5F, 0, 0})), ElementsAre(0xC9, 0x00, 0x00, 0xE0, 0x00, 0x02, 0x00));

  // 0 1 1010 | 256, 256, 256 and 128 in ten bits each
  EXPECT_THAT(Written(SwfCXForm({1, 1, 1, 0.5F})), ElementsAre(0x69, 0x00, 0x40, 0x10, 0x02, 0x00));
  // The width has four bits, so a term has at most fifteen, and terms are in 256ths: -63.99 comes
  // to about -16381, while -64 would be -16384 and is refused.
  EXPECT_NO_THROW(SwfCXForm({1, 1, 1, -63.99F}));
  EXPECT_THROW(SwfCXForm({1, 1, 1, -64}), VarnException);
  EXPECT_THROW(SwfRect({0, 0, 1 << 30, 0}), VarnException);
}

TEST_F(RecordsTest, HeadersAreLongFromSixtyThreeBytesAndForLosslessBitmaps) {
  const auto header_of = [](std::unique_ptr<SwfTag> tag) {
    // Measured before the move below, which leaves the pointer empty.
    const uint64_t body = Measure(*tag);
    TagList list;
    list.Add(std::move(tag));
    OStreamBuffer buffer;
    BitWriter writer(&buffer);
    const uint64_t total = list.MeasureTags();
    list.WriteMeasured(writer);
    EXPECT_EQ(total, buffer.Tell());
    return Bytes(buffer.bytes().begin(), buffer.bytes().end() - body);
  };
  const auto tables = [](size_t size) {
    auto tag = CreateTagAs<JPEGTablesTag>(TagCode::JPEGTables);
    tag->body.resize(size);
    return tag;
  };
  // Code and short length share 16 bits, low byte first: 8 << 6 | 62 is 0x023E. At 63 the low six
  // bits are all ones and the real length follows in four bytes.
  EXPECT_THAT(header_of(tables(62)), ElementsAre(0x3E, 0x02));
  EXPECT_THAT(header_of(tables(63)), ElementsAre(0x3F, 0x02, 63, 0, 0, 0));
  EXPECT_THAT(header_of(CreateTag(TagCode::DefineBitsLossLess)), ElementsAre(0x3F, 0x05, 7, 0, 0, 0));
  EXPECT_THAT(header_of(CreateTag(TagCode{16})), ElementsAre(0x00, 0x04));
}

TEST_F(RecordsTest, TheFactoryMakesEveryCode) {
  // By kind: each code with the length of its empty body.
  const std::map<TagKind, std::map<int, size_t>> known = {
      {TagKind::Control,
       {{0, 0}, {1, 0}, {3, 2}, {4, 3}, {5, 4}, {9, 3}, {15, 3}, {24, 0}, {26, 3}, {28, 2}, {43, 1}, {56, 2}, {70, 4}}},
      {TagKind::Script, {{12, 1}, {59, 3}, {82, 5}, {87, 6}}},
      {TagKind::SymbolClass, {{76, 2}}},
      {TagKind::NameCharacter, {{40, 0}}},
      {TagKind::Definition,
       {{2, 7},   {6, 2},  {7, 6},   {8, 0},  {10, 2}, {11, 8}, {13, 5},  {14, 7}, {17, 0}, {18, 4}, {19, 0}, {20, 7},
        {21, 2},  {22, 7}, {23, 0},  {25, 0}, {32, 7}, {33, 8}, {34, 6},  {35, 6}, {36, 7}, {37, 6}, {39, 4}, {45, 4},
        {46, 12}, {48, 8}, {60, 10}, {62, 6}, {69, 4}, {73, 0}, {74, 12}, {75, 8}, {78, 3}, {83, 9}, {88, 4}}}};
  size_t listed = 0;
  for (uint16_t code = 0; code < 100; ++code) {
    SCOPED_TRACE(code);
    const auto tag = CreateTag(TagCode{code});
    const bool is_undefined = tag->GetTagKind() == TagKind::Undefined;
    EXPECT_EQ(tag->name() == std::string("Undefined Tag ID"), is_undefined);
    // A code that the factory makes but the table lacks, or has under another kind, makes at()
    // throw and so fails the test.
    EXPECT_EQ(Written(*tag).size(), is_undefined ? 0 : known.at(tag->GetTagKind()).at(code));
    listed += !is_undefined;
  }
  // Catches the opposite case, a code in the table that the factory leaves undefined.
  EXPECT_EQ(listed, 54U);
  EXPECT_STREQ(CreateTag(TagCode{36})->name(), "DefineBitsLossLess2");
}

TEST_F(RecordsTest, AnEditTextHasTheFieldsThatItsFlagsAskFor) {
  DefineEditTextTag text(TagCode::DefineEditText);
  // Written low byte first, as 0x87 0x20. Bits 0x01, 0x02, 0x04 and 0x80 ask for the font, the
  // maximum length, the colour and the initial text; 0x2000 asks for the layout, whose three unset
  // margins are the six zeros after the alignment.
  text.flags = 0x2087;
  text.font_id = 1;
  text.font_height = 2;
  text.text_color = {3, 4, 5, 6};
  text.max_length = 7;
  text.alignment = 8;
  text.leading = 9;
  text.variable_name = "v";
  text.initial_text = "t";
  EXPECT_THAT(Written(text), ElementsAre(0, 0, 0, 0x87, 0x20, 1, 0, 2, 0, 3, 4, 5, 6, 7, 0, 8, 0, 0, 0, 0, 0, 0, 9, 0,
                                         'v', 0, 't', 0));
}

TEST_F(RecordsTest, ButtonScriptsBecomeConditionActions) {
  SwfAnimation animation;
  SwfPushButton& button = animation.NewButton();
  EXPECT_EQ(button.GetScript(ButtonEvent{3}), nullptr);
  EXPECT_EQ(button.GetScript(ButtonEvent{128}), nullptr);
  button.GetScript(ButtonEvent::OverUpToOverDown)->PushConstant(300);
  button.GetScript(ButtonEvent::IdleToOverUp);
  // The event already has a script, so the Pop lands behind its push.
  button.GetScript(ButtonEvent::OverUpToOverDown)->Pop();
  button.up_id = DefinedClip(animation).id();
  button.BeginDefinition();
  button.EndDefinition();

  OStreamBuffer file;
  animation.WriteMovie(file);
  const std::vector<swf::Tag> tags = swf::Read(file.bytes()).tags;
  ASSERT_EQ(tags[3].code, 34);  // DefineButton2, after the clip of its states.
  const Bytes& body = tags[3].body;
  // The offset counts from its own field: two bytes for itself, four records of eight and the zero
  // that ends them, 35 in all. Only the up state was set, yet four records are written.
  EXPECT_THAT(std::span(body).first(13), ElementsAre(1, 0, 0, 2 + 4 * 8 + 1, 0, 1, 2, 0, 1, 0, 0x04, 0, 0));
  // The first 12 is the distance to the next condition. Condition 4 holds the push of 300 (0x012C,
  // low byte first), the pop and the end. A distance of 0 marks the last condition, whose script
  // is empty but still written.
  EXPECT_THAT(std::span(body).subspan(5 + 4 * 8 + 1),
              ElementsAre(12, 0, 4, 0, 0x96, 3, 0, 9, 0x2C, 1, 0x17, 0, 0, 0, 1, 0, 0));
}

TEST_F(RecordsTest, ADoubleIsPushedHighHalfFirst) {
  SwfAnimation animation;
  SwfPushButton& button = animation.NewButton();
  button.GetScript(ButtonEvent::OverUpToOverDown)->PushDouble(1.5);  // 0x3FF8000000000000
  button.up_id = DefinedClip(animation).id();
  button.BeginDefinition();
  button.EndDefinition();

  OStreamBuffer file;
  animation.WriteMovie(file);
  const std::vector<swf::Tag> tags = swf::Read(file.bytes()).tags;
  const auto button_tag = std::ranges::find(tags, 34, &swf::Tag::code);  // DefineButton2
  ASSERT_NE(button_tag, tags.end());
  const Bytes& body = button_tag->body;
  const Bytes push = {0x96, 9, 0, 6, 0, 0, 0xF8, 0x3F, 0, 0, 0, 0};
  // A search that finds nothing returns an empty range at the end.
  EXPECT_NE(std::ranges::search(body, push).begin(), body.end());
}

TEST_F(RecordsTest, WritingGoesOnAfterAPatchedByte) {
  const auto write = [](OSwfByteStream& stream) {
    for (int i = 0; i < 5000; ++i) stream.PutByte(1);
    EXPECT_EQ(stream.Tell(), 5000U);
    // Puts the value 2 at offset 1. The block then lands at offset 2, and the expected result ends
    // there: nothing remains of the other ones.
    stream.PatchByte(2, 1);
    stream.WriteBlock(Bytes{3});
  };
  OStreamBuffer buffer;
  write(buffer);
  EXPECT_THAT(buffer.bytes(), ElementsAre(1, 2, 3));

  const Handle destination = NewMemoryStream();
  OSWFByteStream movie{CLigoPositionableStream(ContainerRef::Retain(destination))};
  write(movie);
  EXPECT_TRUE(movie.finishMovie(false));
  EXPECT_THAT(ContentsOf(destination), ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace test
