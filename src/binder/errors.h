#pragma once

#include <cstdint>
#include <exception>
#include <new>

#include "binder/host_ref.h"
#include "binder/string_atom.h"

/// Inside the module failures travel as exceptions, across the boundary as host errors.
namespace vantle {

/// A host error as an exception.
class CLigoError : public std::exception {
 public:
  CLigoError() = default;
  explicit CLigoError(ErrorRef error) noexcept : error_(std::move(error)) {}
  CLigoError(const char* message, const char* component, uint32_t id) noexcept;

  const char* what() const noexcept override;
  CLigoStringAtom GetErrorMessage() const;
  CLigoStringAtom GetComponent() const;

  const ErrorRef& ref() const noexcept { return error_; }

 private:
  ErrorRef error_;
};

/// A failure of the module's own, such as a value that it refuses. The message is a literal.
class VarnException : public std::exception {
 public:
  explicit VarnException(const char* message) noexcept : message_(message) {}
  const char* what() const noexcept override { return message_; }

 private:
  const char* message_;
};

/// Throws a std::bad_alloc whose text is the same everywhere.
[[noreturn]] void ThrowBadAlloc();

/// Throws a CLigoError without a component.
[[noreturn]] void ThrowLigoErrorMessage(const char* message);

/// Takes over an error and throws it: as std::bad_alloc if it is the out-of-memory error, else as CLigoError.
[[noreturn]] void ThrowLigoError(LigoError* error);

/// A size too large to allocate. It counts as running out of memory.
[[noreturn]] void ThrowMathOverflow();

/// A copy that would leave its buffer.
[[noreturn]] void ThrowMemoryCopyError();

/// Goes round every host call that returns an error.
inline void Check(LigoError* error) {
  if (error) [[unlikely]]
    ThrowLigoError(error);
}

/// Runs a host call that answers through a result slot, and answers what it put there.
template <class T, class Call>
T Result(Call call) {
  T result = {};
  Check(call(&result));
  return result;
}

/// The same for a call that makes an object.
template <class T = LigoContainer, class Call>
HostRef<T> Created(Call call) {
  return HostRef<T>::Adopt(Result<T*>(call));
}

/// The same for a call that lends an object.
template <class T = LigoContainer, class Call>
HostRef<T> Borrowed(Call call) {
  return HostRef<T>::Retain(Result<T*>(call));
}

/// The same for the call of a factory interface, which is skipped when the interface is unavailable: the caller goes
/// on with a null handle.
template <class Factory, class T = LigoContainer, class Call>
HostRef<T> CreatedBy(Call call) {
  const Procs<Factory>* factory = IfAvailable<Factory>();
  return factory ? Created<T>([&](T** result) { return call(*factory, result); }) : HostRef<T>();
}

/// Adopts the answer of a host procedure that says "no memory" with null.
template <class T>
HostRef<T> Allocated(T* handle) {
  if (!handle) ThrowBadAlloc();
  return HostRef<T>::Adopt(handle);
}

CLigoError LigoErrorFromException(const std::exception& exception) noexcept;

}  // namespace vantle
