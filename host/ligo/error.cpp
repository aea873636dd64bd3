/*
 * Implements reference-counted errors that carry a message, a component and a number. A null error
 * means success throughout; Check turns any other into an exception, and Guard in the header does
 * the reverse. The texts are held as atoms, which an error keeps alive.
 */
#include "host/ligo/error.h"

#include <atomic>
#include <memory>

#include "host/ligo/atom.h"
#include "host/ligo/registry.h"

struct LigoError {
  std::atomic<int64_t> references = 0;
  host::Atom message;
  host::Atom component;
  uint32_t id = 0;
};

namespace host {

Error NewError(std::string_view message, std::string_view component, uint32_t id) {
  // Starts with no references, and Retain adds the first. Until then the unique_ptr frees the
  // error if making an atom throws.
  auto error = std::make_unique<LigoError>();
  error->message = NewAtom(message);
  error->component = NewAtom(component);
  error->id = id;
  return Error::Retain(error.release());
}

Error OutOfMemoryError() { return NewError("out of memory", LIGO_CORE_COMPONENT, kLigoOutOfMemoryId); }

std::string MessageOf(LigoError* error) { return error ? TextOf(error->message) : ""; }
std::string ComponentOf(LigoError* error) { return error ? TextOf(error->component) : ""; }

void Check(LigoError* error) {
  // Takes over the caller's reference and drops it once the message is copied. The component and
  // the number do not reach the exception.
  if (error) throw std::runtime_error(MessageOf(Error::Adopt(error)));
}

void AddReference(LigoError* error) noexcept {
  ++error->references;
  Count(Resource::ErrorReference, 1);
}

void DropReference(LigoError* error) noexcept {
  Count(Resource::ErrorReference, -1);
  if (--error->references == 0) std::default_delete<LigoError>()(error);
}

void ProvideErrors() {
  Provide(LigoErrorInterface{
      .NewError =
          [](const char* message, const char* component, uint32_t id, void*, void*) {
            // A failed allocation still has to return an error, since null would read as success.
            return (AllocationFails() ? OutOfMemoryError() : NewError(message, component, id)).Detach();
          },
      .GetCoreError =
          [](uint32_t number) {
            return (number == kLigoOutOfMemoryId ? OutOfMemoryError() : NewError("unknown error", LIGO_CORE_COMPONENT))
                .Detach();
          },
      .AddRef = AddReference,
      .Release = DropReference,
      .GetErrorMessage = [](LigoError* error) { return error->message.get(); },
      .GetComponent = [](LigoError* error) { return error->component.get(); },
      .GetID = [](LigoError* error) { return error->id; },
  });
}

}  // namespace host
