// The procedures of movie clips, video streams, buttons and sounds.

#include "binder/checked.h"
#include "binder/registration.h"
#include "movie/procs/handles.h"

namespace vantle {
namespace {

// Answers a handle of an SwfObject, whichever type of character made it, so one set of object
// procedures serves clips, video streams and buttons.
template <class Character>
LigoContainer* NewObject(LigoContainer* handle) {
  return MakeWith<SwfObject, Character>(handle, &Character::NewObject);
}

// This template and the others here are written once for several procedures. The constants below
// pick the character type or the field and give each instance the name that the host's interface
// knows.
template <class Character>
void BeginDefinition(LigoContainer* handle) {
  With<Character>(handle, [](Character& character) { character.BeginDefinition(); });
}

// For a movie clip this is the point at which its timeline is fixed: frames added to it later do
// not show in the movie.
template <class Character>
void EndDefinition(LigoContainer* handle) {
  With<Character>(handle, [](Character& character) { character.EndDefinition(); });
}

// The member to set is chosen at compile time. The button keeps only the clip's id, which means
// nothing in another movie, so the clip must belong to the button's own animation. If it does not,
// FromHandleIn throws before the assignment and the state keeps the id it had.
template <uint16_t SwfButton::*kState>
void SetStateMovie(LigoContainer* handle, LigoContainer* clip) {
  With<SwfButton>(handle,
                  [&](SwfButton& button) { button.*kState = FromHandleIn<SwfMovieClip>(clip, button.owner()).id(); });
}

// Each instance writes one field of the format and leaves the others alone, so the host can call
// the four setters in any order.
template <uint32_t SoundFormat::*kField>
void SetFormatField(LigoContainer* handle, uint32_t value) {
  With<SwfEventSound>(handle, [&](SwfEventSound& sound) { sound.format.*kField = value; });
}

constexpr auto VantleMovieClipNewObject = NewObject<SwfMovieClip>;
constexpr auto VantleMovieClipBeginDefinition = BeginDefinition<SwfMovieClip>;
constexpr auto VantleMovieClipEndDefinition = EndDefinition<SwfMovieClip>;

LigoContainer* VantleMovieClipNewFrame(LigoContainer* handle) {
  return MakeWith<SwfFrame, SwfMovieClip>(handle, &SwfMovieClip::NewFrame);
}

uint32_t VantleMovieClipGetID(LigoContainer* handle) {
  return With<SwfMovieClip>(handle, [](SwfMovieClip& clip) { return clip.id(); });
}

constexpr auto VantleVideoStreamNewObject = NewObject<SwfVideoStream>;
constexpr auto VantleVideoStreamBeginDefinition = BeginDefinition<SwfVideoStream>;
constexpr auto VantleVideoStreamEndDefinition = EndDefinition<SwfVideoStream>;

void VantleVideoStreamSetDimensions(LigoContainer* handle, uint32_t width, uint32_t height) {
  With<SwfVideoStream>(handle, [&](SwfVideoStream& video) {
    // Both values are narrowed before the call, so if either is above 65535 neither dimension
    // changes.
    video.SetDimensions(Narrow<uint16_t>(width, "Integer truncation"), Narrow<uint16_t>(height, "Integer truncation"));
  });
}

constexpr auto VantleButtonNewObject = NewObject<SwfButton>;
constexpr auto VantleButtonBeginDefinition = BeginDefinition<SwfButton>;
constexpr auto VantleButtonEndDefinition = EndDefinition<SwfButton>;
constexpr auto VantleButtonSetDownMovie = SetStateMovie<&SwfButton::down_id>;
constexpr auto VantleButtonSetOverMovie = SetStateMovie<&SwfButton::over_id>;
constexpr auto VantleButtonSetUpMovie = SetStateMovie<&SwfButton::up_id>;

void VantleButtonSetHitArea(LigoContainer* handle, LigoContainer* animation, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2) {
  With<SwfButton>(handle, [&](SwfButton& button) {
    // The animation passed in has to be the one that owns the button; any other is refused before
    // the hit area is touched.
    button.SetHitArea(FromHandleIn<SwfAnimation>(animation, button.owner()), {x1, y1, x2, y2});
  });
}

constexpr auto VantleEventSoundBeginDefinition = BeginDefinition<SwfEventSound>;
constexpr auto VantleEventSoundEndDefinition = EndDefinition<SwfEventSound>;
constexpr auto VantleEventSoundSetSoundFormat = SetFormatField<&SoundFormat::format>;
constexpr auto VantleEventSoundSetSoundRate = SetFormatField<&SoundFormat::rate>;
constexpr auto VantleEventSoundSetSoundSize = SetFormatField<&SoundFormat::size>;
constexpr auto VantleEventSoundSetSoundType = SetFormatField<&SoundFormat::type>;

LigoContainer* VantleEventSoundNewSoundObject(LigoContainer* handle) {
  return MakeWith<SwfSoundObject, SwfEventSound>(handle, &SwfEventSound::NewSoundObject);
}

void VantleEventSoundSetSoundData(LigoContainer* handle, LigoSharedBuff* data) {
  With<SwfEventSound>(handle, [&](SwfEventSound& sound) {
    // Null data leaves the sound as it was, without a report. The retained buffer is a temporary
    // that lives until the whole statement ends, so the bytes stay valid throughout SetSoundData.
    if (data) sound.SetSoundData(CLigoSharedBuff::Retain(data).bytes());
  });
}

void VantleEventSoundSetSampleCount(LigoContainer* handle, uint32_t count) {
  // The count comes from the host and is not derived from the sound data here, so the two have to
  // be set to match.
  With<SwfEventSound>(handle, [&](SwfEventSound& sound) { sound.sample_count = count; });
}

void VantleSoundObjectSetSoundId(LigoContainer* handle, uint32_t id) {
  With<SwfSoundObject>(handle, [&](SwfSoundObject& sound) { sound.sound_id = id; });
}

}  // namespace

// One registration for each handle type. Display objects made by NewObject above have their
// procedures registered with those of frames.
VANTLE_DEFINE_REGISTRATION(VantleMovieClipInterface, VANTLE_MOVIE_CLIP_PROCS)
VANTLE_DEFINE_REGISTRATION(VantleVideoStreamInterface, VANTLE_VIDEO_STREAM_PROCS)
VANTLE_DEFINE_REGISTRATION(VantleButtonInterface, VANTLE_BUTTON_PROCS)
VANTLE_DEFINE_REGISTRATION(VantleEventSoundInterface, VANTLE_EVENT_SOUND_PROCS)
VANTLE_DEFINE_REGISTRATION(VantleSoundObjectInterface, VANTLE_SOUND_OBJECT_PROCS)

}  // namespace vantle
