#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/ligo/accounting.h"
#include "host/ligo/owned.h"

namespace host {

void ProvideErrors();

Error NewError(std::string_view message, std::string_view component = "Host", uint32_t id = 0);
Error OutOfMemoryError();

/// Both are empty for null.
std::string MessageOf(LigoError* error);
std::string ComponentOf(LigoError* error);

/// Takes over an error that a procedure returned and, unless it is null, throws its message.
void Check(LigoError* error);

/// The frame of a host procedure that returns an error: `body` says that it failed by throwing. Also a point where a
/// fault can be injected.
template <class Body>
LigoError* Guard(Body body) noexcept {
  try {
    if (CallFails()) throw std::runtime_error("injected failure");
    body();
    return nullptr;
  } catch (const std::bad_alloc&) {
    return OutOfMemoryError().Detach();
  } catch (const std::exception& failure) {
    return NewError(failure.what()).Detach();
  }
}

}  // namespace host
