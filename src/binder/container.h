#pragma once

#include <memory>

#include "binder/errors.h"

/// The module's objects as host containers.
namespace vantle {

/// The names that a class of the module's containers is made with.
struct ContainerNames {
  const char* implementation;
  const char* interface_name;
};

/// What a container calls when the host lets go of it.
using DestroyInstance = void (*)(void* instance) noexcept;

/// Puts an object into a new container, which hands it to `destroy` in the end. Until the container is made the object
/// stays the caller's.
template <class T>
ContainerRef NewContainer(std::unique_ptr<T>& object, DestroyInstance destroy, const CLigoStringAtom& implementation,
                          const CLigoStringAtom& interface_name) {
  ContainerRef container = Created([&](LigoContainer** result) {
    return Bound<LigoContainerInterface>().NewFullContainer(result, object.get(), implementation.handle(), destroy,
                                                            interface_name.handle(), nullptr, nullptr, nullptr);
  });
  [[maybe_unused]] const T* owned_by_container = object.release();
  return container;
}

/// Puts an object into a new container, which owns it from then on.
template <class T>
ContainerRef NewContainer(std::unique_ptr<T> object, const CLigoStringAtom& implementation,
                          const CLigoStringAtom& interface_name) {
  const auto destroy = [](void* instance) noexcept { std::default_delete<T>()(static_cast<T*>(instance)); };
  return NewContainer(object, +destroy, implementation, interface_name);
}

/// The same for a class that has `static constexpr ContainerNames kNames`.
template <class T>
ContainerRef NewContainer(std::unique_ptr<T> object) {
  const CLigoStringAtom interface_name(T::kNames.interface_name);
  const CLigoStringAtom implementation(T::kNames.implementation);
  return NewContainer(std::move(object), implementation, interface_name);
}

/// The container's instance of an implementation. Throws when it has none.
void* GetInstance(LigoContainer* container, const CLigoStringAtom& implementation);

template <class T>
T& GetInstance(LigoContainer* container) {
  return *static_cast<T*>(GetInstance(container, CLigoStringAtom(T::kNames.implementation)));
}

}  // namespace vantle
