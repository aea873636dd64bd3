#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "binder/boundary.h"
#include "binder/container.h"
#include "movie/animation.h"
#include "movie/button.h"
#include "movie/media.h"
#include "movie/movie_clip.h"

/// The objects of the movie model as the host's handles.
namespace vantle {

template <class T>
inline constexpr ContainerNames kHandleNames = {};

#define VANTLE_HANDLE_NAMES(type, stem) \
  template <>                           \
  inline constexpr ContainerNames kHandleNames<type> = {stem "LigoImpl", stem "Interface"};
VANTLE_HANDLE_NAMES(SwfAnimation, "VantleAnimation")
VANTLE_HANDLE_NAMES(SwfFrame, "VantleFrame")
VANTLE_HANDLE_NAMES(SwfMovieClip, "VantleMovieClip")
VANTLE_HANDLE_NAMES(SwfVideoStream, "VantleVideoStream")
VANTLE_HANDLE_NAMES(SwfObject, "VantleObject")
VANTLE_HANDLE_NAMES(SwfButton, "VantleButton")
VANTLE_HANDLE_NAMES(SwfEventSound, "VantleEventSound")
VANTLE_HANDLE_NAMES(SwfSoundObject, "VantleSoundObject")
#undef VANTLE_HANDLE_NAMES

/// What a handle's container holds. Only an animation is owned by it; everything else belongs to its animation.
template <class T>
struct SWFClassLigoImpl {
  static constexpr ContainerNames kNames = kHandleNames<T>;
  std::conditional_t<std::is_same_v<T, SwfAnimation>, std::unique_ptr<T>, T*> object = nullptr;
};

/// A new handle of the T that `get` answers. The container comes first, so that a failure leaves nothing in the movie
/// that the host has no handle of.
template <class T, class Get>
ContainerRef NewHandle(Get get) {
  auto record = std::make_unique<SWFClassLigoImpl<T>>();
  auto& object = record->object;
  ContainerRef container = NewContainer(std::move(record));
  if constexpr (std::is_same_v<T, SwfAnimation>) {
    object = get();
  } else {
    object = &get();
  }
  return container;
}

template <class T>
ContainerRef HandleOf(T& object) {
  return NewHandle<T>([&]() -> T& { return object; });
}

template <class T>
T& FromHandle(LigoContainer* handle) {
  return *GetInstance<SWFClassLigoImpl<T>>(handle).object;
}

inline const SwfAnimation& AnimationOf(const SwfShapeFactory& factory) { return factory.animation(); }
inline const SwfAnimation& AnimationOf(const SwfCharacter& character) { return character.owner(); }
inline const SwfAnimation& AnimationOf(const SwfObject& object) { return object.character().owner(); }

/// The T of a handle that has to belong to the animation: its ids and frames would be dangling in another movie.
template <class T>
T& FromHandleIn(LigoContainer* handle, const SwfAnimation& animation) {
  T& object = FromHandle<T>(handle);
  if (&AnimationOf(object) != &animation) throw VarnException("the handle belongs to another animation");
  return object;
}

/// The frame of a procedure that works on a T.
template <class T, class Body>
auto With(LigoContainer* handle, Body body) noexcept {
  return Reporting([&] { return body(FromHandle<T>(handle)); });
}

/// The frame of a procedure that has a Maker make a T, and answers a handle of that.
template <class T, class Maker, class Member>
LigoContainer* MakeWith(LigoContainer* handle, Member make) noexcept {
  return With<Maker>(handle,
                     [&](Maker& maker) { return NewHandle<T>([&]() -> T& { return (maker.*make)(); }).Detach(); });
}

inline std::string TextOf(LigoStringAtom* atom) { return CLigoStringAtom::Retain(atom).c_str(); }

}  // namespace vantle
