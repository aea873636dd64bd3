#pragma once

#include <exception>
#include <type_traits>

#include "host/ligo/error.h"
#include "host/ligo/owned.h"

// What the files that provide the library's C procedures share.
namespace host::quor {

void ProvideColorSpaces();
void ProvideDictionaries();
void ProvideDisplayLists();
void ProvideFunctions();
void ProvideImages();
void ProvidePaints();
void ProvidePaths();
void ProvideRasterPorts();
void ProvideSharedPaths();

/// Writes a result, unless the caller does not want it.
template <class T>
void Answer(T* result, std::type_identity_t<T> value) {
  if (result) *result = value;
}

/// The frame of a procedure that answers an owned object or an error.
template <class Body>
LigoError* MakeOrFail(LigoContainer** result, Body body) noexcept {
  Answer(result, nullptr);
  return Guard([&] {
    Handle made = body();
    if (result) *result = made.Detach();
  });
}

/// The frame of a procedure that answers an owned object or null.
template <class Body>
LigoContainer* MakeOrNull(Body body) noexcept {
  try {
    return AllocationFails() ? nullptr : body().Detach();
  } catch (const std::exception&) {
    return nullptr;
  }
}

/// What a pointer that must not be null points to.
template <class T>
T& Needed(T* pointer) {
  if (!pointer) throw std::invalid_argument("an argument is missing");
  return *pointer;
}

}  // namespace host::quor
