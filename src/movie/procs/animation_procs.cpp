/*
 * Gives the host its procedures for an animation: making one, setting it up, adding frames and
 * characters, and exporting it. Those that work on a handle go through WithAnimation or MakeWith,
 * which find the SwfAnimation behind it and run the work inside Reporting, in a noexcept frame, so
 * no C++ exception crosses into the host. Settings are written straight into the animation, and an
 * export works from what it holds at that moment, after finishing its fonts.
 */
#include "binder/checked.h"
#include "binder/registration.h"
#include "movie/definition_order.h"
#include "movie/kernels/blend_kernels.h"
#include "movie/procs/handles.h"
#include "movie/swf/movie_stream.h"

namespace vantle {
namespace {

// Put in the result before the body runs, so it is what the host gets if the body ends early.
constexpr uint32_t kNoAnswer = 0xFFFFFFFF;

// Answers whatever the body answers, so it serves setters and exports alike. The body has run by
// the time this returns, which is why the lambdas may capture the procedures' arguments by
// reference.
template <class Body>
auto WithAnimation(LigoContainer* handle, Body body) {
  return With<SwfAnimation>(handle, body);
}

LigoContainer* VantleNewSWFAnimation() {
  // The container owns this object through a unique_ptr, unlike the handles of frames and
  // characters, which only point into their animation.
  return Reporting([] { return NewHandle<SwfAnimation>([] { return std::make_unique<SwfAnimation>(); }).Detach(); });
}

void VantleAnimationSetBackgroundColor(LigoContainer* handle, float red, float green, float blue) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.SetBackgroundColor({red, green, blue}); });
}

void VantleAnimationSetCubicCurveTolerance(LigoContainer* handle, double tolerance) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.SetCubicCurveTolerance(tolerance); });
}

void VantleAnimationSetExportFlags(LigoContainer* handle, uint32_t flags) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.settings.export_flags = flags; });
}

void VantleAnimationSetFrameRate(LigoContainer* handle, float rate) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.SetFrameRate(rate); });
}

void VantleAnimationSetFrameDimensions(LigoContainer* handle, uint32_t width, uint32_t height) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.SetFrameDimensions(width, height); });
}

void VantleAnimationSetNetworkAccess(LigoContainer* handle, uint8_t allowed) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.settings.network_access = allowed; });
}

uint32_t VantleAnimationGetSwfVersion(LigoContainer* handle) {
  uint32_t version = kNoAnswer;
  WithAnimation(handle, [&](SwfAnimation& animation) { version = animation.swf_version(); });
  return version;
}

void VantleAnimationSetSwfVersion(LigoContainer* handle, uint32_t code) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.SetSwfVersion(VersionCode(code)); });
}

void VantleAnimationSetRasterCompression(LigoContainer* handle, uint32_t compression) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.settings.raster_compression = compression; });
}

void VantleAnimationSetJPEGQuality(LigoContainer* handle, uint8_t quality) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.SetJPEGQuality(quality); });
}

void VantleAnimationEnableAS3Support(LigoContainer* handle) {
  // There is no argument to switch it off again, and none of the other procedures here does so.
  WithAnimation(handle, [](SwfAnimation& animation) { animation.settings.actionscript3 = true; });
}

uint8_t VantleAnimationExport2(LigoContainer* handle, LigoContainer* stream, uint8_t compress) {
  return WithAnimation(handle, [&](SwfAnimation& animation) {
    // Fonts are finished before the definition order is worked out, so that the order is taken
    // from the animation in its final state.
    animation.FinishFonts();
    DefinitionOrder order(animation);  // What the movie cannot show as it stands is reported, as the package's is.
    OSWFByteStream movie{CLigoPositionableStream(RetainRequired(stream))};
    // Only writing and finishing lie inside the try. An exception from the fonts, the order or the
    // opening of the stream leaves the body and is reported.
    try {
      animation.WriteMovie(movie, order);
      return movie.finishMovie(compress != 0);
    } catch (...) {
      return false;  // The answer is all that the host is told of a failure to write.
    }
  });
}

uint8_t VantleAnimationExport(LigoContainer* handle, LigoContainer* stream, uint8_t compress) {
  return VantleAnimationExport2(handle, stream, compress);
}

uint8_t VantleAnimationExportToSketra(LigoContainer* handle, LigoStringAtom* document_name, LigoStringAtom* path) {
  return WithAnimation(handle, [&](SwfAnimation& animation) {
    animation.FinishFonts();
    ExportToSketra(animation, TextOf(document_name), TextOf(path));
    // Reached only when the export has run to its end. There is no try here, so a failure is
    // reported, unlike one in writing the movie.
    return true;
  });
}

void VantleAnimationImport() {}

LigoContainer* VantleAnimationNewFrame(LigoContainer* handle) {
  // The new frame belongs to the animation and the handle merely points to it, so the handle must
  // not be used once the animation is gone. The same holds for the other makers here.
  return MakeWith<SwfFrame, SwfAnimation>(handle, &SwfAnimation::NewFrame);
}

LigoContainer* VantleAnimationNewMovieClip(LigoContainer* handle) {
  return MakeWith<SwfMovieClip, SwfAnimation>(handle, &SwfAnimation::NewMovieClip);
}

LigoContainer* VantleAnimationNewVideoStream(LigoContainer* handle) {
  return MakeWith<SwfVideoStream, SwfAnimation>(handle, &SwfAnimation::NewVideoStream);
}

uint32_t VantleAnimationGetFrameCount(LigoContainer* handle) {
  uint32_t count = kNoAnswer;
  WithAnimation(handle, [&](SwfAnimation& animation) {
    // The count is checked as it is narrowed, so one too large for the host's type is not cut to a
    // wrong number.
    count = Narrow<uint32_t>(animation.GetFrames().size(), "Invalid frame count");
  });
  return count;
}

LigoContainer* VantleAnimationGetFrame(LigoContainer* handle, int32_t index) {
  return WithAnimation(handle, [&](SwfAnimation& animation) {
    const auto frames = animation.GetFrames();
    // An index out of range answers null and is no error: of three frames, 2 gives the last, while
    // 3 and -1 give null. The signed size keeps -1 from turning into a huge index. Each call makes
    // another handle of the same frame.
    return index >= 0 && index < std::ssize(frames) ? HandleOf(*frames[index]).Detach() : nullptr;
  });
}

LigoContainer* VantleAnimationNewEventSound(LigoContainer* handle) {
  return MakeWith<SwfEventSound, SwfAnimation>(handle, &SwfAnimation::NewEventSound);
}

LigoContainer* VantleAnimationNewButton(LigoContainer* handle) {
  return MakeWith<SwfButton, SwfAnimation>(handle, &SwfAnimation::NewButton);
}

LigoSharedBuff* VantleAnimationGetLumbra(uint32_t index) {
  // Tested first, so an unknown index answers null without a report.
  if (index >= kBlendKernelCount) return nullptr;
  // There is no animation to look up, so Reporting is used directly. The bytes are copied into a
  // shared buffer because the vector ends with this body.
  return Reporting([&] {
    const std::vector<uint8_t> kernel = AssembleBlendKernel(index);
    return CLigoSharedBuff::CopyOf(std::as_bytes(std::span(kernel))).Detach();
  });
}

void VantleAnimationAddExportAsset(LigoContainer* handle, LigoStringAtom* name, uint32_t character_id) {
  WithAnimation(handle, [&](SwfAnimation& animation) {
    // Ids have 16 bits, so 65535 is the highest that passes and 65536 is refused.
    animation.AddExportAsset(Narrow<uint16_t>(character_id, "Invalid ID"), TextOf(name));
  });
}

void VantleAnimationSetPreserveGradientsAsNative(LigoContainer* handle, uint8_t preserve) {
  WithAnimation(handle, [&](SwfAnimation& animation) { animation.settings.preserve_gradients = preserve; });
}

}  // namespace

// The procedures above have internal linkage, so their registration has to stay in the same source
// file.
VANTLE_DEFINE_REGISTRATION(VantleAnimationInterface, VANTLE_ANIMATION_PROCS)

}  // namespace vantle
