/*
 * Carries the host's errors through C++ as exceptions and back. ThrowLigoError turns an error
 * handle into a throw, in which the core's out-of-memory error becomes std::bad_alloc, and
 * LigoErrorFromException goes the other way.
 */
#include "binder/errors.h"

#include <string_view>

namespace vantle {
namespace {

constexpr const char* kNoErrorMessage = "Invalid CLigoError";

class BadAllocation : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

const Procs<LigoErrorInterface>& Errors() { return Bound<LigoErrorInterface>(); }

}  // namespace

// If the host cannot make the error, the object stays empty and what() falls back to the fixed
// text.
CLigoError::CLigoError(const char* message, const char* component, uint32_t id) noexcept
    : error_(ErrorRef::Adopt(Errors().NewError(message, component, id, nullptr, nullptr))) {}

const char* CLigoError::what() const noexcept { return error_ ? GetErrorMessage().c_str() : kNoErrorMessage; }

CLigoStringAtom CLigoError::GetErrorMessage() const {
  return error_ ? CLigoStringAtom::Retain(Errors().GetErrorMessage(error_.get())) : CLigoStringAtom(kNoErrorMessage);
}

CLigoStringAtom CLigoError::GetComponent() const {
  return error_ ? CLigoStringAtom::Retain(Errors().GetComponent(error_.get())) : CLigoStringAtom("");
}

void ThrowBadAlloc() { throw BadAllocation(); }

void ThrowLigoErrorMessage(const char* message) { throw CLigoError(message, "", 0); }

void ThrowInvalidContainer() { ThrowLigoErrorMessage("invalid container"); }

// Takes ownership of `error`; the handle stays usable below because `exception` holds it. The id
// counts only together with the core component.
void ThrowLigoError(LigoError* error) {
  const CLigoError exception(ErrorRef::Adopt(error));
  if (exception.GetComponent().view() == LIGO_CORE_COMPONENT && Errors().GetID(error) == kLigoOutOfMemoryId) {
    ThrowBadAlloc();
  }
  throw CLigoError(exception);
}

// Carries the out-of-memory id, so it surfaces as std::bad_alloc and its message is lost.
void ThrowMathOverflow() {
  ThrowLigoError(
      Errors().NewError("Math overflow exception", LIGO_CORE_COMPONENT, kLigoOutOfMemoryId, nullptr, nullptr));
}

void ThrowMemoryCopyError() { throw CLigoError("Memory Copy Error", LIGO_CORE_COMPONENT, 0); }

// A CLigoError keeps its component and id; other exceptions except std::bad_alloc keep only their
// message.
CLigoError LigoErrorFromException(const std::exception& exception) noexcept {
  if (const auto* error = dynamic_cast<const CLigoError*>(&exception)) return *error;
  if (dynamic_cast<const std::bad_alloc*>(&exception)) {
    return CLigoError(ErrorRef::Adopt(Errors().GetCoreError(kLigoOutOfMemoryId)));
  }
  return {exception.what(), LIGO_CORE_COMPONENT, 0};
}

}  // namespace vantle
