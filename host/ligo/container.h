#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/ligo/owned.h"
#include "host/ligo/registry.h"

namespace host {

/// What all containers of one signature share. Lives for good.
struct ContainerClass {
  const char* implementation;
  const char* signature;
  std::vector<std::string> interfaces;  ///< Where GetMethod looks, in this order.
};

const ContainerClass& FindClass(std::string_view implementation, std::vector<std::string> interfaces);

}  // namespace host

struct LigoContainer {
  std::atomic<int64_t> references = 1;
  const host::ContainerClass* container_class = nullptr;
  void (*destroy)(void* instance) = nullptr;  ///< Null in the container that is part of a host::Object.
  LigoPrimaryInstance primary = {};
};

namespace host {

void ProvideContainers();

/// The base of the host's own objects, which carry their container with them. A class T that derives from it has
/// `static constexpr const char* kName` and, if GetMethod is to find anything, `kInterfaces`: an array of the names
/// that its procedures were provided under.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  LigoContainer* container() { return &container_; }

  static Handle Publish(std::unique_ptr<Object> object, const ContainerClass& container_class);

 private:
  LigoContainer container_;
};

template <class T, class... Arguments>
Handle Make(Arguments&&... arguments) {
  static const ContainerClass& container_class = []() -> const ContainerClass& {
    if constexpr (requires { T::kInterfaces; }) {
      return FindClass(T::kName, {std::begin(T::kInterfaces), std::end(T::kInterfaces)});
    } else {
      return FindClass(T::kName, {});
    }
  }();
  return Object::Publish(std::make_unique<T>(std::forward<Arguments>(arguments)...), container_class);
}

/// The T in a container; null when it holds something else, or is null.
template <class T>
T* TryCast(LigoContainer* container) {
  if (!container || container->destroy) return nullptr;
  auto* object = static_cast<Object*>(container->primary.instance);
  if constexpr (std::is_final_v<T>) {
    return typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
  } else {
    return dynamic_cast<T*>(object);
  }
}

template <class T>
T& Cast(LigoContainer* container) {
  if (T* object = TryCast<T>(container)) return *object;
  throw std::invalid_argument(std::string("not a ") + T::kName);
}

LigoProc FindMethod(LigoContainer* container, LigoProcNameEntry names);

/// Finds all procedures of an interface on a container, as GetMethod would.
template <class Interface>
Interface MethodsOf(LigoContainer* container) {
  return Collect<Interface>([&](LigoProcNameEntry names) { return FindMethod(container, names); });
}

}  // namespace host
