/*
 * Wraps tables of C procedures in small classes, so that a call on a client passes the handle by
 * itself. The client macro makes a class that keeps a Handle and a copy of the table, then expands
 * the interface's own list macro to declare a Method for each entry. Method binds a procedure to
 * the handle and takes over the references that come back.
 */
#pragma once

#include <type_traits>
#include <utility>

#include "host/ligo/owned.h"
#include "host/ligo/registry.h"

/// A thin layer over the module's procedures: `frame.Show(object)` calls the frame interface's Show with the frame's
/// handle, and whatever comes back with a reference comes back as an Owned.
namespace host {

// The list macro declares its members all in one way, so this general case has to accept the same
// two arguments. It keeps neither and has no call operator, so calling such a member does not
// compile.
template <class Proc>
struct Method {
  /// Some procedures do not start with a handle. They are called through Fetch.
  Method(Proc, LigoContainer*) {}
};

template <class Answer, class... Arguments>
class Method<Answer (*)(LigoContainer*, Arguments...)> {
 public:
  Method(Answer (*proc)(LigoContainer*, Arguments...), LigoContainer* handle) : proc_(proc), handle_(handle) {}

  auto operator()(Arguments... arguments) const {
    // A returned container or error becomes an Owned that releases it, even when the caller
    // ignores the answer. Other types pass through as they are.
    if constexpr (std::is_same_v<Answer, LigoContainer*> || std::is_same_v<Answer, LigoError*>) {
      return Owned<std::remove_pointer_t<Answer>>::Adopt(proc_(handle_, arguments...));
    } else {
      return proc_(handle_, arguments...);
    }
  }

 private:
  Answer (*proc_)(LigoContainer*, Arguments...);
  // Not a reference of its own: the client's Handle keeps the object alive.
  LigoContainer* handle_;
};

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are types and names.
#define HOST_METHOD(result, method, proc_name, parameters) \
  Method<decltype(procs_.method)> method = {procs_.method, handle_};
// The handle and the table are declared before the list, because members are initialised in that
// order and the methods read both.
#define HOST_DEFINE_CLIENT(name, interface_name, list)                         \
  class name {                                                                 \
    Handle handle_;                                                            \
    interface_name procs_;                                                     \
                                                                               \
   public:                                                                     \
    name(Handle handle, const interface_name& procs = Fetch<interface_name>()) \
        : handle_(std::move(handle)), procs_(procs) {}                         \
    operator LigoContainer*() const { return handle_; }                        \
    list(HOST_METHOD, _)                                                       \
  };
// NOLINTEND(bugprone-macro-parentheses)

HOST_DEFINE_CLIENT(Animation, VantleAnimationInterface, VANTLE_ANIMATION_PROCS)
HOST_DEFINE_CLIENT(Frame, VantleFrameInterface, VANTLE_FRAME_PROCS)
HOST_DEFINE_CLIENT(MovieClip, VantleMovieClipInterface, VANTLE_MOVIE_CLIP_PROCS)
HOST_DEFINE_CLIENT(VideoStream, VantleVideoStreamInterface, VANTLE_VIDEO_STREAM_PROCS)
HOST_DEFINE_CLIENT(DisplayObject, VantleObjectInterface, VANTLE_OBJECT_PROCS)
HOST_DEFINE_CLIENT(Button, VantleButtonInterface, VANTLE_BUTTON_PROCS)
HOST_DEFINE_CLIENT(EventSound, VantleEventSoundInterface, VANTLE_EVENT_SOUND_PROCS)
HOST_DEFINE_CLIENT(SoundObject, VantleSoundObjectInterface, VANTLE_SOUND_OBJECT_PROCS)
HOST_DEFINE_CLIENT(Port, QuorVantleInterface, QUOR_PORT_PROCS)
HOST_DEFINE_CLIENT(PortState, QuorSWFGStatePortInterface, QUOR_SWF_GSTATE_PORT_PROCS)
HOST_DEFINE_CLIENT(PortTimeline, QuorSWFNewPortInterface, QUOR_SWF_NEW_PORT_PROCS)
HOST_DEFINE_CLIENT(Strategist, QuorVantleErrorStrategistInterface, QUOR_VANTLE_ERROR_STRATEGIST_PROCS)

#undef HOST_DEFINE_CLIENT
#undef HOST_METHOD

}  // namespace host
