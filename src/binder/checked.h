#pragma once

#include <cstdint>
#include <utility>

#include "binder/errors.h"

namespace vantle {

/// Narrows an integer, or refuses it with the message.
template <class To, class From>
To Narrow(From value, const char* message) {
  if (!std::in_range<To>(value)) throw VarnException(message);
  return static_cast<To>(value);
}

/// The byte size `count` x `size` + `extra` of a buffer, which has to fit in 32 bits.
inline uint32_t ByteSize(uint64_t count, uint64_t size, uint64_t extra = 0) {
  if (extra > UINT32_MAX || (size != 0 && count > (UINT32_MAX - extra) / size)) ThrowMathOverflow();
  return static_cast<uint32_t>(count * size + extra);
}

/// What a pointer that the host has to give points to.
template <class T>
T& Required(T* pointer) {
  if (!pointer) throw VarnException("null argument");
  return *pointer;
}

}  // namespace vantle
