/*
 * Builds movies through the host-facing wrappers, exports them and checks the bytes, mostly after
 * parsing them with swf::Read. Codes gives the tag numbers in file order, and a tag's body its raw
 * bytes. Refused calls leave messages that TakeReports hands over, so tests compare exact lists of
 * them. Characters take their ids from one counter per movie, starting at 1, so the order of
 * creation decides the numbers in the expected bytes.
 */
#include "host/ligo/stream.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

using ExportTest = ModuleTest;

void AddCode(const Frame& frame) {
  frame.PlayMovie(NewAtom("video"), NewAtom("film.flv"));
  frame.AddABC(NewBuffer(Bytes{1, 2, 3}));
  frame.AddAction(NewBuffer(Bytes{7, 0}), true, NewAtom("Init"));
}

TEST_F(ExportTest, AnEmptyMovieIsTheseBytes) {
  const Bytes body = {0x10, 0, 0, 1, 0, 0, 0x44, 0x11, 0, 0, 0, 0, 0x43, 0x02, 0xFF, 0xFF, 0xFF, 0, 0};
  // 27 is the 8-byte header plus the 19 bytes of the body; the compressed form keeps this
  // uncompressed length.
  Bytes plain = {'F', 'W', 'S', 8, 27, 0, 0, 0};
  plain.insert(plain.end(), body.begin(), body.end());
  EXPECT_EQ(Movie(0, 0).ToSwf(), plain);

  // So short a body is one stored block, between zlib's header and checksum.
  Bytes stored = {'C', 'W', 'S', 8, 27, 0, 0, 0, 0x78, 0x01, 0x01, 19, 0, 0xEC, 0xFF};
  stored.insert(stored.end(), body.begin(), body.end());
  const Bytes compressed = Movie(0, 0).ToSwf(true);
  // The four extra bytes are the checksum, whose value is not compared. In the stored block the
  // length 19 is followed by its complement, 0xFFEC.
  ASSERT_THAT(compressed, SizeIs(stored.size() + 4));
  EXPECT_EQ(Bytes(compressed.begin(), compressed.end() - 4), stored);
}

TEST_F(ExportTest, SettingsReachTheHeader) {
  const Movie movie(550, 400, 103);
  movie.SetFrameRate(29.97F);
  movie.SetBackgroundColor(1, 0.5F, 1.2F);
  movie.SetNetworkAccess(1);
  movie.EnableAS3Support();
  swf::Movie read = swf::Read(movie.ToSwf());
  EXPECT_EQ(read.version, 7);
  // Lengths are in twips, 20 to a pixel. The rate below is 8.8 fixed point: 29.97 * 256 is
  // 7672.32, kept as 0x1DF8.
  EXPECT_EQ(read.stage, (swf::Rect{0, 11000, 0, 8000}));
  EXPECT_EQ(read.frame_rate, 0x1DF8);
  EXPECT_THAT(read.tags[0].body, ElementsAre(0x01, 0, 0, 0));
  EXPECT_THAT(read.tags[1].body, ElementsAre(255, 128, 306 - 256));

  movie.SetSwfVersion(9);
  movie.SetFrameRate(-1);
  // A component keeps the low byte of 255 times itself, however far out: a float of 2^31 or more is a multiple of 256.
  movie.SetBackgroundColor(1e7F, -0.2F, 3e38F);
  read = swf::Read(movie.ToSwf(true));
  EXPECT_EQ(read.frame_rate, 0xFF00);
  // While the version read back as 7, AS3 support did not show in this byte; at version 9 it adds
  // 0x08 to the network flag 0x01.
  EXPECT_EQ(read.tags[0].body[0], 0x09);
  EXPECT_THAT(read.tags[1].body, ElementsAre(0, 256 - 51, 0));
}

TEST_F(ExportTest, ExportFlagsChooseTheShapeTags) {
  const Page page;
  page.movie.SetExportFlags(kVantleExportPostScriptPaths);
  page.FillRect(0, 0, 1, 1, Red());
  // Each flush closes a shape, so the one drawn before the version change keeps tag 32 and the
  // next one gets tag 2.
  page.canvas.timeline.FlushGraphics();
  page.movie.SetSwfVersion(100);
  page.FillRect(0, 0, 1, 1, Red());
  page.canvas.timeline.FlushGraphics();
  // A table of styles for each fill needs DefineShape2, which still has no alpha.
  page.FillRect(0, 0, 1, 1, Red());
  page.FillRect(1, 1, 2, 2, Blue());
  const swf::Movie read = page.Read();
  EXPECT_THAT(read.Codes(), ElementsAre(69, 9, 25, 32, 2, 22, 26, 26, 26, 1, 0));
  const std::vector<swf::Layer>& layers = read.shapes.at(3).layers;
  ASSERT_THAT(layers, SizeIs(2));
  EXPECT_EQ(layers[0].fills.at(0).color, (swf::Rgba{255, 0, 0}));
  EXPECT_EQ(layers[1].fills.at(0).color, (swf::Rgba{0, 0, 255}));
  EXPECT_EQ(page.movie.GetSwfVersion(), 4U);
}

TEST_F(ExportTest, TagsStandInTheirOrder) {
  const Movie movie(10, 10);
  // It uses up id 1, but as it is never ended no tag 39 is written for it, and the export still
  // succeeds.
  const MovieClip never_ended = movie.NewMovieClip();
  const MovieClip outer = movie.NewMovieClip();
  const MovieClip inner = movie.NewMovieClip();
  for (const MovieClip* clip : {&never_ended, &outer, &inner}) clip->BeginDefinition();
  // Ending decides the order of definitions: inner, with id 3, is written before outer, with id 2.
  inner.EndDefinition();
  outer.EndDefinition();
  movie.AddExportAsset(NewAtom("Outer"), outer.GetID());

  const Frame first = movie.NewFrame();
  const Frame second = movie.NewFrame();
  first.Show(outer.NewObject());
  for (const char* name : {"A", "B"}) first.AddAction(NewBuffer(Bytes{0}), true, NewAtom(name));
  second.AddBinaryData(NewBuffer(Bytes{9, 8}), NewAtom("Data"));
  second.AddSymbol(outer.NewObject(), NewAtom("Clip"));
  second.AddSymbol(nullptr, NewAtom("Main"));
  second.AddABC(nullptr);
  second.AddAction(NewBuffer(Bytes{7, 0}), false, nullptr);

  const swf::Movie read = swf::Read(movie.ToSwf());
  // The second frame's data, action and code (87, 12, 82) stand ahead of the first frame's place
  // tag, 26. The movie's own export asset comes after the last show-frame tag, 1.
  ASSERT_THAT(read.Codes(), ElementsAre(69, 9, 87, 12, 82, 39, 39, 56, 59, 56, 59, 26, 1, 76, 1, 56, 0));
  const auto body = [&](size_t index) { return read.tags[index].body; };
  EXPECT_THAT(body(2), ElementsAre(4, 0, 0, 0, 0, 0, 9, 8));
  EXPECT_THAT(body(3), ElementsAre(7, 0));
  EXPECT_THAT(body(4), ElementsAre(1, 0, 0, 0, 0));
  EXPECT_THAT(body(5), ElementsAre(3, 0, 0, 0, 0, 0));
  EXPECT_THAT(body(7), ElementsAre(1, 0, 1, 0, 'B', 0));
  EXPECT_THAT(body(8), ElementsAre(1, 0, 0));
  // A null object stands for id 0. The symbols appear in the reverse of the order they were added.
  EXPECT_THAT(body(13),
              ElementsAre(3, 0, 0, 0, 'M', 'a', 'i', 'n', 0, 2, 0, 'C', 'l', 'i', 'p', 0, 4, 0, 'D', 'a', 't', 'a', 0));
  EXPECT_THAT(body(15), ElementsAre(1, 0, 2, 0, 'O', 'u', 't', 'e', 'r', 0));
}

TEST_F(ExportTest, EveryExportWritesTheWholeMovie) {
  const Movie movie(10, 10);
  const MovieClip clip = movie.NewMovieClip();
  clip.BeginDefinition();
  AddCode(clip.NewFrame());
  clip.EndDefinition();
  AddCode(movie.NewFrame());

  // Forty bytes cannot hold this movie. The exports that follow must still write it whole, so
  // writing may not use up what the frames hold.
  EXPECT_EQ(movie.Export(NewBufferStream(NewBuffer(40)), false), 0);
  const Bytes first = movie.ToSwf();
  EXPECT_THAT(swf::Read(first).Codes(), ElementsAre(69, 9, 12, 82, 39, 56, 59, 1, 0));
  EXPECT_EQ(movie.ToSwf(), first);
  EXPECT_EQ(swf::Read(movie.ToSwf(true)).tags, swf::Read(first).tags);
}

TEST_F(ExportTest, FailsWhenZlibDoes) {
  const BrokenZlib broken;
  EXPECT_EQ(Movie(1, 1).Export2(NewMemoryStream(), true), 0);
}

TEST_F(ExportTest, LeavesEarlierBytesOfTheStreamAlone) {
  const Bytes earlier(20, 0xEE);
  const Movie movie(1, 1);
  for (const bool compress : {false, true}) {
    const Handle stream = NewMemoryStream();
    Check(Fetch<LigoSimpleStream>().Write(stream, earlier.data(), earlier.size()));
    EXPECT_EQ(movie.Export2(stream, compress), 0);
    EXPECT_THAT(ContentsOf(stream).first(20), testing::Each(0xEE));
    // The export begins where the earlier write left the stream, at 20, so the reader has to skip
    // that many bytes.
    EXPECT_EQ(swf::Read(ContentsOf(stream).subspan(20)).compressed, compress);
  }
}

TEST_F(ExportTest, ACharacterOfAFrameMustBeDefined) {
  const Movie movie(1, 1);
  const MovieClip clip = Frame(movie.NewFrame()).NewMovieClip();
  clip.BeginDefinition();
  // An unfinished clip made by the movie is just left out, but one made by a frame blocks the
  // whole export until its definition ends.
  EXPECT_THAT(movie.ToSwf(), IsEmpty());
  EXPECT_THAT(TakeReports(), ElementsAre("a frame's character is not defined"));
  clip.EndDefinition();
  EXPECT_THAT(swf::Read(movie.ToSwf()).Codes(), ElementsAre(69, 9, 39, 1, 0));
}

TEST_F(ExportTest, IdsAndFramesRunOut) {
  const Movie movie(1, 1);
  const Frame first = movie.NewFrame();
  // A clip of a frame that could not end its definition would fail every export.
  const MovieClip clip = first.NewMovieClip();
  // The clip has id 1 and the streams take 2 to 65534, which leaves 65535 for one more character.
  // The loop brings the movie to 65535 frames and the clip to 65534, so the clip can take just one
  // more.
  for (int i = 1; i < 65535; ++i) {
    movie.NewFrame();
    clip.NewFrame();
    if (i >= 2) movie.NewVideoStream();
  }
  EXPECT_TRUE(clip.NewFrame());
  EXPECT_EQ(MovieClip(movie.NewMovieClip()).GetID(), 65535U);
  EXPECT_FALSE(movie.NewButton());
  EXPECT_FALSE(movie.NewFrame());
  EXPECT_FALSE(clip.NewFrame());
  EXPECT_THAT(TakeReports(), ElementsAre("Invalid ID", "Invalid frame count", "Invalid frame count"));
  clip.BeginDefinition();
  clip.EndDefinition();

  const swf::Movie read = swf::Read(movie.ToSwf());
  EXPECT_EQ(read.frame_count, 65535);
  EXPECT_EQ(read.sprites.at(static_cast<int>(clip.GetID())).frame_count, 65535);
  EXPECT_EQ(movie.GetFrameCount(), 65535U);
}

TEST_F(ExportTest, AValueThatDoesNotFitIsRefusedAndChangesNothing) {
  const auto build = [](const std::function<void(const Movie&, const Frame&, const DisplayObject&)>& meddle) {
    const Movie movie(10, 10);
    const Frame frame = movie.NewFrame();
    const MovieClip clip = movie.NewMovieClip();
    clip.BeginDefinition();
    clip.EndDefinition();
    const DisplayObject object = clip.NewObject();
    // From this start a further Scale(100, 1) reaches 20000, past the matrix range, although 100
    // alone would fit.
    object.Scale(200, 200);
    // Runs before Show, so a refused call that had still altered the object would change the
    // placed matrix and the bytes.
    meddle(movie, frame, object);
    frame.Show(object);
    return movie.ToSwf();
  };
  const Bytes untouched = build([](auto&&...) {});
  const auto expect_refusal = [&](const char* message, auto meddle) {
    EXPECT_EQ(build(meddle), untouched) << message;
    EXPECT_THAT(TakeReports(), ElementsAre(testing::HasSubstr(message)));
  };
  static constexpr VantleMatrix kSteep = {1, 16384, 0, 1, 0, 0};
  // In twips this is 1073741840, just over 2^30, where a signed 31-bit rectangle field ends; one
  // pixel less would fit.
  expect_refusal("out of range", [](auto& movie, auto&&...) { movie.SetFrameDimensions(53687092, 1); });
  expect_refusal("out of range", [](auto& movie, auto&&...) { movie.SetFrameRate(256); });
  expect_refusal("out of range", [](auto& movie, auto&&...) { movie.SetSwfVersion(256); });
  expect_refusal("not finite", [](auto& movie, auto&&...) { movie.SetBackgroundColor(0, kNaN, 0); });
  expect_refusal("not finite", [](auto& movie, auto&&...) { movie.SetCubicCurveTolerance(kNaN); });
  expect_refusal("Invalid ID", [](auto& movie, auto&&...) { movie.AddExportAsset(nullptr, 65536); });
  expect_refusal("out of range", [](auto&, auto&, auto& object) { object.Scale(100, 1); });
  // In twips these are 1.2e9, which an int32 still holds, 4e9, which only an unsigned one holds,
  // and a value beyond both.
  for (const float far : {6e7F, 2e8F, -1e30F}) {
    expect_refusal("coordinate is out of range", [&](auto&, auto&, auto& object) { object.Translate(0, far); });
  }
  expect_refusal("not finite", [](auto&, auto&, auto& object) { object.Rotate(kInfinity); });
  expect_refusal("out of range", [](auto&, auto&, auto& object) { object.SetMatrix(&kSteep); });
  // With its terminating zero the name takes 65536 bytes, one more than a 16-bit length can count.
  expect_refusal("Invalid length",
                 [](auto&, auto& frame, auto&) { frame.PlayMovie(NewAtom(std::string(65535, 'v')), nullptr); });
  expect_refusal("Integer truncation",
                 [](auto& movie, auto&&...) { VideoStream(movie.NewVideoStream()).SetDimensions(65536, 1); });
  expect_refusal("out of range",
                 [](auto& movie, auto&&...) { Button(movie.NewButton()).SetHitArea(movie, 0, 0, INT32_MAX, 1); });
  expect_refusal("not a VantleObject", [](auto& movie, auto& frame, auto&) { frame.Show(movie); });
}

TEST_F(ExportTest, WrongHandlesAndIndicesGetNeutralAnswers) {
  const auto animations = Fetch<VantleAnimationInterface>();
  const Movie movie(1, 1);
  const Frame frame = movie.NewFrame();
  EXPECT_TRUE(movie.GetFrame(0));
  EXPECT_FALSE(movie.GetFrame(1));
  EXPECT_FALSE(movie.GetFrame(-1));
  EXPECT_FALSE(Frame(MovieClip(movie.NewMovieClip()).NewFrame()).NewButton());
  EXPECT_EQ(movie.GetFrameCount(), 1U);
  EXPECT_EQ(animations.GetLumbra(10), nullptr);
  // An index out of range, or a button asked of a clip's frame, is answered quietly; the wrong
  // handles below are reported.
  EXPECT_THAT(TakeReports(), IsEmpty());

  EXPECT_EQ(animations.GetFrameCount(frame), 0xFFFFFFFF);
  EXPECT_EQ(animations.GetSwfVersion(nullptr), 0xFFFFFFFF);
  EXPECT_EQ(movie.Export2(frame, false), 0);
  EXPECT_THAT(TakeReports(), ElementsAre(testing::_, testing::_, "invalid container"));

  const Buffer hue = Buffer::Adopt(animations.GetLumbra(kVantleKernelHue));
  EXPECT_THAT(BytesOf(hue).first(11), ElementsAre(0xA5, 1, 0, 0, 0, 0xA4, 3, 0, 'H', 'u', 'e'));
}

}  // namespace
}  // namespace test
