#pragma once

#include <utility>

#include "vantle/ligo.h"

namespace host {

// The host's own way to its reference counts: unlike the binder's procedures, it never fails.
void AddReference(LigoContainer* container) noexcept;
void DropReference(LigoContainer* container) noexcept;
void AddReference(LigoStringAtom* atom) noexcept;
void DropReference(LigoStringAtom* atom) noexcept;
void AddReference(LigoSharedBuff* buffer) noexcept;
void DropReference(LigoSharedBuff* buffer) noexcept;
void AddReference(LigoError* error) noexcept;
void DropReference(LigoError* error) noexcept;

/// One reference to a T, or none. Converts to the bare pointer, which is then borrowed.
template <class T>
class Owned {
 public:
  Owned() = default;
  Owned(const Owned& other) : Owned(Retain(other.pointer_)) {}
  Owned(Owned&& other) noexcept : pointer_(other.Detach()) {}
  Owned& operator=(Owned other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~Owned() {
    if (pointer_) DropReference(pointer_);
  }

  static Owned Adopt(T* pointer) {
    Owned owned;
    owned.pointer_ = pointer;
    return owned;
  }

  static Owned Retain(T* pointer) {
    if (pointer) AddReference(pointer);
    return Adopt(pointer);
  }

  /// Hands the reference to the caller.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(pointer_, nullptr); }

  T* get() const { return pointer_; }
  operator T*() const { return pointer_; }

 private:
  T* pointer_ = nullptr;
};

using Handle = Owned<LigoContainer>;
using Atom = Owned<LigoStringAtom>;
using Buffer = Owned<LigoSharedBuff>;
using Error = Owned<LigoError>;

}  // namespace host
