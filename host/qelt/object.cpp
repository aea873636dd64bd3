/*
 * Counts references to engine objects, both in the object and in the host's resource count, and
 * offers the same two steps through the base interface, where null is let pass.
 */
#include "host/qelt/object.h"

#include "host/ligo/accounting.h"
#include "host/ligo/registry.h"

void AddReference(QeltObject* object) noexcept {
  ++object->references;
  host::Count(host::Resource::EngineObject, 1);
}

void DropReference(QeltObject* object) noexcept {
  host::Count(host::Resource::EngineObject, -1);
  if (--object->references > 0 || object->permanent) return;
  // Deletes the object, whose members may drop further references in turn.
  const std::unique_ptr<QeltObject> last(object);
}

namespace host::qelt {

void ProvideObjects() {
  Provide(QeltBaseInterface{
      .AddRef = [](QeltObject* object) -> int32_t {
        if (object) ::AddReference(object);
        return object != nullptr;
      },
      .Release =
          [](QeltObject* object) {
            if (object) ::DropReference(object);
          },
  });
}

}  // namespace host::qelt
