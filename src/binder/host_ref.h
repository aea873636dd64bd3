#pragma once

#include <utility>

#include "binder/static_table.h"

namespace vantle {

[[noreturn]] void ThrowInvalidContainer();

/// How one kind of host object is counted. Neither function sees null.
template <class T>
struct RefTraits;

template <>
struct RefTraits<LigoContainer> {
  static LigoContainer* Retain(LigoContainer* container) {
    if (!Bound<LigoContainerInterface>().AddRef(container)) ThrowInvalidContainer();
    return container;
  }
  static void Release(LigoContainer* container) noexcept { Bound<LigoContainerInterface>().Release(container); }
};

template <>
struct RefTraits<LigoError> {
  static LigoError* Retain(LigoError* error) noexcept {
    Bound<LigoErrorInterface>().AddRef(error);
    return error;
  }
  static void Release(LigoError* error) noexcept { Bound<LigoErrorInterface>().Release(error); }
};

template <>
struct RefTraits<LigoStringAtom> {
  static LigoStringAtom* Retain(LigoStringAtom* atom) noexcept {
    Bound<LigoStringInterface>().AddRef(atom);
    return atom;
  }
  static void Release(LigoStringAtom* atom) noexcept { Bound<LigoStringInterface>().DeleteStringAtom(atom); }
};

template <>
struct RefTraits<LigoSharedBuff> {
  static LigoSharedBuff* Retain(LigoSharedBuff* buffer) {
    Require<LigoSharedBuffInterface>().AddRef(buffer);
    return buffer;
  }
  static void Release(LigoSharedBuff* buffer) noexcept { Bound<LigoSharedBuffInterface>().Release(buffer); }
};

/// One reference to a host object, or none. Every reference that the module has lives in one of these.
template <class T>
class HostRef {
 public:
  HostRef() = default;
  HostRef(const HostRef& other) : HostRef(Retain(other.handle_)) {}
  HostRef(HostRef&& other) noexcept : handle_(other.Detach()) {}
  HostRef& operator=(HostRef other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~HostRef() {
    if (handle_) RefTraits<T>::Release(handle_);
  }

  /// Takes over the reference that came with the handle.
  static HostRef Adopt(T* handle) noexcept {
    HostRef ref;
    ref.handle_ = handle;
    return ref;
  }

  /// Takes a reference of its own to a borrowed handle.
  static HostRef Retain(T* handle) { return Adopt(handle ? RefTraits<T>::Retain(handle) : nullptr); }

  /// Hands the reference on, to the host as a rule.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(handle_, nullptr); }

  T* get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

 private:
  T* handle_ = nullptr;
};

using ContainerRef = HostRef<LigoContainer>;
using ErrorRef = HostRef<LigoError>;

/// A container that has to be there: null is an "invalid container".
inline ContainerRef Required(ContainerRef container) {
  if (!container) ThrowInvalidContainer();
  return container;
}

inline ContainerRef RetainRequired(LigoContainer* container) {
  if (!container) ThrowInvalidContainer();
  return ContainerRef::Retain(container);
}

/// The base of the value types that stand for a host object whose procedures are in a static table.
template <class Interface, class T = LigoContainer>
class StaticClient {
 public:
  StaticClient() = default;
  explicit StaticClient(HostRef<T> ref) : ref_(std::move(ref)) {}

  T* handle() const noexcept { return ref_.get(); }
  explicit operator bool() const noexcept { return static_cast<bool>(ref_); }

 protected:
  /// The host is never asked about an object that is not there.
  const Procs<Interface>& procs() const {
    if (!ref_) ThrowInvalidContainer();
    return Require<Interface>();
  }

 private:
  HostRef<T> ref_;
};

}  // namespace vantle
