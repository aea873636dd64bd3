#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <utility>

#include "binder/host_ref.h"
#include "binder/lazy_terminate.h"
#include "binder/spin_lock.h"
#include "binder/string_atom.h"

/// Instance tables: the procedures that GetMethod finds on a class of containers, cached by the class's signature.
namespace vantle {

/// The interned signature of a container; "couldn't get signature" when there is none.
const char* SignatureOf(const LigoContainer* container);

/// Answers false at the first procedure that the container lacks.
bool FillInstanceProcs(std::span<const LigoProcNameEntry> names, LigoContainer* container, std::span<ProcSlot> slots);

/// The tables of one kind of client. They stay where they are until teardown.
template <class Interface>
class VTabList final : public LazyTerminate {
 public:
  explicit VTabList(LazyOrder order) noexcept : LazyTerminate(order) {}

  /// Null when the container's class lacks a procedure.
  const Procs<Interface>* GetVTab(LigoContainer* container) {
    const char* signature = SignatureOf(container);
    const std::lock_guard guard(lock_);
    VTab* table = first_;
    while (table && table->signature.c_str() != signature) table = table->next;
    if (!table) {
      auto added = std::make_unique<VTab>();
      RefreshVTab(*added, container);
      added->next = first_;
      table = first_ = added.release();
    } else if (table->stamp != CurrentStamp()) {
      RefreshVTab(*table, container);
    }
    return table->valid ? &table->procs : nullptr;
  }

  void Terminate() noexcept override {
    while (first_) {
      const std::unique_ptr<VTab> table(first_);
      first_ = table->next;
    }
  }

 private:
  struct VTab {
    VTab* next = nullptr;
    CLigoStringAtom signature;
    uint64_t stamp = 0;
    bool valid = false;
    Procs<Interface> procs;
  };

  /// A refresh that throws leaves the table stale, to be tried again.
  static void RefreshVTab(VTab& table, LigoContainer* container) {
    const uint64_t now = CurrentStamp();
    table.signature = CLigoStringAtom(SignatureOf(container));
    table.valid = FillInstanceProcs(table.procs.kNames, container, table.procs.slots);
    table.stamp = now;
  }

  // Owned, but by Terminate alone: a host that exits without it must not be called from a static destructor.
  VTab* first_ = nullptr;
  SpinLock lock_;
};

template <class Interface, LazyOrder kCache>
inline VTabList<Interface> gVTabList(kCache);

/// The procedures of a container; "invalid container" when it lacks one.
template <class Interface, LazyOrder kCache>
const Procs<Interface>& BindProcs(LigoContainer* container) {
  const Procs<Interface>* procs = gVTabList<Interface, kCache>.GetVTab(container);
  if (!procs) ThrowInvalidContainer();
  return *procs;
}

/// The base of the value types that stand for a container whose procedures are found through GetMethod.
template <class Interface, LazyOrder kCache>
class InstanceClient {
 public:
  InstanceClient() = default;

  /// An empty reference gives an empty client.
  explicit InstanceClient(ContainerRef ref)
      : ref_(std::move(ref)), procs_(ref_ ? &BindProcs<Interface, kCache>(ref_.get()) : nullptr) {}

  LigoContainer* handle() const noexcept { return ref_.get(); }
  explicit operator bool() const noexcept { return static_cast<bool>(ref_); }
  [[nodiscard]] LigoContainer* Detach() && noexcept { return ref_.Detach(); }

 protected:
  const Procs<Interface>& procs() const {
    if (!ref_) ThrowInvalidContainer();
    return *procs_;
  }

 private:
  ContainerRef ref_;
  const Procs<Interface>* procs_ = nullptr;
};

}  // namespace vantle
