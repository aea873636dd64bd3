#pragma once

#include <array>
#include <csetjmp>
#include <cstring>
#include <exception>

#include "binder/errors.h"

namespace vantle {

/// Stands between C++ and a C library that gives up by longjmp. The library's errors, and the exceptions of our
/// callbacks, both leave Run as exceptions, and neither passes through the other's frames.
class ErrorFence {
 public:
  /// The body calls the library. A jump skips its frames, so they must hold nothing that needs destroying.
  template <class Body>
  void Run(Body body) {
    if (setjmp(landing_) == 0) return body();
    if (exception_) std::rethrow_exception(exception_);
    ThrowLigoErrorMessage(message_.data());
  }

  /// For the library's error handler.
  [[noreturn]] void Fail(const char* message) {
    std::strncpy(message_.data(), message, message_.size() - 1);
    std::longjmp(landing_, 1);
  }

  /// For a callback that may throw.
  template <class Callback>
  void CallBack(Callback callback) {
    try {
      return callback();
    } catch (...) {
      exception_ = std::current_exception();
    }
    std::longjmp(landing_, 1);
  }

 private:
  std::jmp_buf landing_ = {};
  std::exception_ptr exception_;
  std::array<char, 256> message_ = {};
};

}  // namespace vantle
