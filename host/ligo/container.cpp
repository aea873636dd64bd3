/*
 * Manages reference-counted containers of two kinds. Those from NewFullContainer wrap a caller's
 * instance and end it through a destroy callback; those inside a host::Object have no callback and
 * are deleted along with the object. Both point to a shared ContainerClass, whose interface list
 * drives the method lookup in the registry.
 */
#include "host/ligo/container.h"

#include <cstddef>
#include <map>
#include <mutex>

#include "host/ligo/accounting.h"
#include "host/ligo/atom.h"
#include "host/ligo/error.h"

namespace host {
namespace {

// The primary instance repeats two of the class's strings, so a change of class must go through
// here to keep them in step.
void SetClass(LigoContainer& container, const ContainerClass& container_class) {
  container.container_class = &container_class;
  container.primary.implementation = container_class.implementation;
  container.primary.signature = container_class.signature;
}

LigoError* NewFullContainer(LigoContainer** result, void* instance, LigoStringAtom* implementation,
                            void (*destroy)(void*), LigoStringAtom* interface_name, void*, void*, void*) {
  return Guard([&] {
    // A null callback marks the container of a host::Object, and DropReference would delete the
    // instance as one.
    if (!destroy) throw std::invalid_argument("a container needs a destroy callback");
    auto container = std::make_unique<LigoContainer>();
    SetClass(*container, FindClass(TextOf(implementation), {TextOf(interface_name)}));
    container->destroy = destroy;
    container->primary.instance = instance;
    Count(Resource::Container, 1);
    *result = container.release();
  });
}

int32_t AddRef(LigoContainer* container) {
  if (!container || CallFails()) return 0;
  AddReference(container);
  return 1;
}

LigoError* RegisterInterface(LigoContainer* container, LigoStringAtom* interface_name) {
  return Guard([&] {
    // Works on a copy, as other containers may share the class. Adding Y to a container of
    // signature "A+X" moves it alone to the class "A+X+Y".
    std::vector<std::string> interfaces = container->container_class->interfaces;
    interfaces.emplace_back(TextOf(interface_name));
    SetClass(*container, FindClass(container->primary.implementation, std::move(interfaces)));
  });
}

LigoError* GetMethod(LigoProc* result, LigoContainer* container, LigoStringAtom* method, LigoStringAtom* proc_name,
                     uint32_t /*optional*/) {
  // A method that none of the interfaces has gives a null procedure, not an error.
  return Guard([&] { *result = FindMethod(container, {TextOf(method), TextOf(proc_name)}); });
}

void* GetInstance(LigoContainer* container, LigoStringAtom* implementation) {
  // Compares addresses, not characters. That works because the class keeps the text of a pinned
  // atom, and equal texts share one atom.
  return container && container->primary.implementation == TextOf(implementation) ? container->primary.instance
                                                                                  : nullptr;
}

LigoError* NGetInstance(void** result, LigoContainer* container, LigoStringAtom* implementation) {
  return Guard([&] {
    *result = GetInstance(container, implementation);
    if (!*result) throw std::invalid_argument(std::string("not a ") + TextOf(implementation));
  });
}

}  // namespace

// The signature is the key: "A" with interfaces X and Y gives "A+X+Y". The order of the names
// counts, so Y before X is another class.
const ContainerClass& FindClass(std::string_view implementation, std::vector<std::string> interfaces) {
  static std::mutex mutex;
  static std::map<std::string, ContainerClass> classes;

  std::string signature(implementation);
  for (const std::string& name : interfaces) signature.append("+").append(name);
  const std::lock_guard lock(mutex);
  // References to map entries survive later insertions, so containers can keep pointing to their
  // class.
  const auto [entry, is_new] = classes.try_emplace(signature);
  if (is_new) entry->second = {TextOf(PinAtom(implementation)), TextOf(PinAtom(signature)), std::move(interfaces)};
  return entry->second;
}

Handle Object::Publish(std::unique_ptr<Object> object, const ContainerClass& container_class) {
  LigoContainer* container = object->container();
  SetClass(*container, container_class);
  // From here the reference count owns the object. The pointer is stored as an Object*, the type
  // that TryCast and DropReference cast it back to.
  container->primary.instance = object.release();
  Count(Resource::Container, 1);
  return Handle::Adopt(container);
}

LigoProc FindMethod(LigoContainer* container, LigoProcNameEntry names) {
  if (!container) return nullptr;
  // The first interface that has the method wins, so the order of the list sets precedence.
  for (const std::string& interface_name : container->container_class->interfaces) {
    if (const LigoProc proc = Acquire(interface_name.c_str(), names.method, names.proc_name)) return proc;
  }
  return nullptr;
}

void AddReference(LigoContainer* container) noexcept { container->references.fetch_add(1, std::memory_order_relaxed); }

void DropReference(LigoContainer* container) noexcept {
  if (--container->references > 0) return;
  Count(Resource::Container, -1);
  if (container->destroy) {
    // Frees the container only after the callback has run, since the instance is read from it.
    const std::unique_ptr<LigoContainer> last(container);
    last->destroy(last->primary.instance);
  } else {
    // The container is a member of the object and goes with it, so it must not be touched after
    // this.
    std::default_delete<Object>()(static_cast<Object*>(container->primary.instance));
  }
}

void ProvideContainers() {
  Provide(LigoContainerInterface{
      .NewFullContainer = NewFullContainer,
      .AddRef = AddRef,
      .Release = [](LigoContainer* container) { Handle::Adopt(container); },
      .RegisterInterface = RegisterInterface,
      .GetMethod = GetMethod,
      .GetInstance = GetInstance,
      .NGetInstance = NGetInstance,
      .GetOffsetToPrimaryInstance = []() -> int32_t { return offsetof(LigoContainer, primary); },
  });
}

}  // namespace host
