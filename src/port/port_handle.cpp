/*
 * Wraps a port in a host container and finds it again from the handle. A port has two kinds of
 * holder, the container and the procedures running on it, and it is deleted when both are gone,
 * whichever goes last. The state for this is in the port's Life, which DestroyPort and PortInUse
 * share. Handles are recognised by an atom that is made on first use.
 */
#include "port/port_handle.h"

#include <atomic>
#include <utility>

#include "binder/container.h"
#include "binder/lazy_terminate.h"
#include "port/graphics_port.h"

namespace vantle {
namespace {

// Kept together so that one pointer publishes both atoms at once.
struct MyStringAtoms {
  CLigoStringAtom implementation{"QuorSWFNewPortLigoImpl"};
  CLigoStringAtom interface_name{"QuorSWFNewPortInterface"};
};

/// Every drawing call needs the implementation's name, so the atoms are made once, on first use.
class LazyAtoms final : public LazyTerminate {
 public:
  LazyAtoms() noexcept : LazyTerminate(LazyOrder::PortAtoms) {}

  const MyStringAtoms& Get() {
    MyStringAtoms* atoms = atoms_.load(std::memory_order_acquire);
    if (atoms) [[likely]]
      return *atoms;
    auto made = std::make_unique<MyStringAtoms>();
    // Several threads may get here together. One exchange succeeds and hands its atoms over; for
    // the others it fails and loads the winner's pointer into atoms, while their own copy is
    // deleted by made.
    return atoms_.compare_exchange_strong(atoms, made.get(), std::memory_order_acq_rel) ? *made.release() : *atoms;
  }

  // Takes the pointer out before deleting, so a later Get finds null and makes new atoms.
  void Terminate() noexcept override { const std::unique_ptr<MyStringAtoms> last(atoms_.exchange(nullptr)); }

 private:
  std::atomic<MyStringAtoms*> atoms_ = nullptr;
};

LazyAtoms port_atoms;

void EndPort(SWFGraphicsPort* port) noexcept {
  // Set before the delete, because the destructor may call back into procedures whose PortInUse
  // would otherwise end the port again.
  port->life().is_ending = true;
  delete port;  // NOLINT(cppcoreguidelines-owning-memory): the container's, which has gone.
}

/// The host has let go of the container: the port goes as soon as no procedure runs on it.
void DestroyPort(void* instance) noexcept {
  auto* port = static_cast<SWFGraphicsPort*>(instance);
  SWFGraphicsPort::Life& life = port->life();
  // The exchange also records that the container has gone, which ~PortInUse reads if procedures
  // are still running.
  if (life.is_ending || std::exchange(life.container_gone, true)) return;
  if (life.procedures == 0) EndPort(port);
}

}  // namespace

PortInUse::PortInUse(SWFGraphicsPort& port) noexcept : port_(port) { ++port.life().procedures; }

PortInUse::~PortInUse() {
  SWFGraphicsPort::Life& life = port_.life();
  // If the container goes during the inner of two nested procedures, the count falls from 2 to 1
  // there, and it is the outer one that ends the port. Nothing may touch the port after this.
  if (--life.procedures == 0 && life.container_gone && !life.is_ending) EndPort(&port_);
}

ContainerRef NewPortContainer(std::unique_ptr<SWFGraphicsPort> port) {
  const MyStringAtoms& atoms = port_atoms.Get();
  ContainerRef container = NewContainer(port, DestroyPort, atoms.implementation, atoms.interface_name);
  // The port answers to two more interfaces besides the one that the container is made with.
  for (const char* name :
       {Procs<QuorVantleInterface>::kInterfaceName, Procs<QuorSWFGStatePortInterface>::kInterfaceName}) {
    Check(Bound<LigoContainerInterface>().RegisterInterface(container.get(), CLigoStringAtom(name).handle()));
  }
  return container;
}

SWFGraphicsPort& PortFromHandle(LigoContainer* handle) {
  return *static_cast<SWFGraphicsPort*>(GetInstance(handle, port_atoms.Get().implementation));
}

SWFGraphicsPort* GStatePortFromHandle(LigoContainer* handle) {
  // Asks the host first, because PortFromHandle would throw where null is the answer wanted here.
  const bool is_port = Bound<LigoContainerInterface>().GetInstance(handle, port_atoms.Get().implementation.handle());
  return is_port ? &PortFromHandle(handle) : nullptr;
}

ContainerRef RetainUnlessPort(LigoContainer* handle) {
  // A null handle skips the check and is passed on, which is how an alpha server is removed.
  if (handle && PrimaryInstanceOf(*handle).implementation == port_atoms.Get().implementation.c_str()) {
    ThrowInvalidContainer();
  }
  return ContainerRef::Retain(handle);
}

}  // namespace vantle
