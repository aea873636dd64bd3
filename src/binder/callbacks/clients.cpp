/*
 * Lets the module call observers, symbol contexts and strategists through the binder's tables. An
 * observer written in C++ goes to the registered factory as a bare pointer with a destroy callback
 * and two function pointers, and the container that comes back is wrapped like one from a host.
 * Its calls arrive in ObserverCallback, which turns the handles back into client objects and
 * dispatches to the virtual method.
 */
#include "binder/callbacks/clients.h"

#include <atomic>

#include "binder/boundary.h"

namespace vantle {
namespace {

using Observer = ClientQuorVantleErrorObserver;

void ObserverDestroyCallback(void* observer) { std::default_delete<Observer>()(static_cast<Observer*>(observer)); }

/// Without the host's strings, an observer still hears that something happened, if not what.
CNoxString ConditionOf(LigoContainer* condition) {
  CNoxString string(RetainRequired(condition));
  if (!IfAvailable<NoxStringInterface>()) return CNoxString(ContainerRef());
  return string;
}

// The member is a template argument, so each instantiation is a plain function that the factory
// can take as a callback. Reporting keeps exceptions of the observer from reaching the caller.
template <void (Observer::*kMember)(const CNoxString&, const CNoxObject&)>
void ObserverCallback(void* observer, LigoContainer* condition, LigoContainer* context) {
  Reporting([&] {
    const CNoxObject context_object(ContainerRef::Retain(context));
    (static_cast<Observer*>(observer)->*kMember)(ConditionOf(condition), context_object);
  });
}

using ObserverFactory = decltype(NewQuorVantleErrorObserverInterface::NewExternalQuorVantleErrorObserver);

/// The factory is the module's own, fetched back from the binder. The first one found in a start serves every later
/// observer of that start, so that a host that withdraws the interface does not take every later port with it.
ObserverFactory ObserverFactoryOfThisStart() {
  static constinit std::atomic<ObserverFactory> remembered = nullptr;
  static constinit std::atomic<uint32_t> remembered_in = 0;  // A generation; none is 0.
  // Acquire pairs with the release store below: a thread that sees this generation also sees its
  // factory. A factory remembered in generation 2 is passed over once a new bootstrap makes it 3.
  if (remembered_in.load(std::memory_order_acquire) == gLigoGeneration) {
    return remembered.load(std::memory_order_relaxed);
  }
  const auto* procs = IfAvailable<NewQuorVantleErrorObserverInterface>();
  // Nothing is remembered here, so the next observer looks again.
  if (!procs) return nullptr;
  const auto factory = reinterpret_cast<ObserverFactory>(procs->slots[0].load(std::memory_order_relaxed));
  remembered.store(factory, std::memory_order_relaxed);
  remembered_in.store(gLigoGeneration, std::memory_order_release);
  return factory;
}

ContainerRef NewExternalObserverContainer(std::unique_ptr<Observer> observer) {
  const ObserverFactory factory = ObserverFactoryOfThisStart();
  // Thrown before release(), so the unique_ptr still frees the observer. After release() the
  // factory answers for it, even when it fails.
  if (!factory) throw VarnException("couldn't construct NewQuorVantleErrorObserver");
  return ContainerRef::Adopt(factory(observer.release(), ObserverDestroyCallback, ObserverCallback<&Observer::Warning>,
                                     ObserverCallback<&Observer::FatalError>));
}

}  // namespace

CQuorVantleErrorObserver::CQuorVantleErrorObserver(ContainerRef observer) : InstanceClient(std::move(observer)) {
  if (!*this) throw VarnException("null QuorVantleErrorObserver passed to CQuorVantleErrorObserver constructor");
}

// A factory that fails answers null, which the delegated constructor turns into an exception.
CQuorVantleErrorObserver::CQuorVantleErrorObserver(std::unique_ptr<Observer> observer)
    : CQuorVantleErrorObserver(NewExternalObserverContainer(std::move(observer))) {}

std::optional<CLigoStringAtom> CQuorSWFSymbolContext::GetNameForBlendmodeSymbol(const CVantleMovieClip& clip,
                                                                                uint32_t blend_mode) const {
  uint32_t use_name = 0;
  // Adopted before the flag is read, so a name that comes with a refusal is still released. Only
  // exactly 1 accepts the name; a call that fails early leaves the initial 0.
  CLigoStringAtom name(HostRef<LigoStringAtom>::Adopt(
      procs().GetNameForBlendmodeSymbol(handle(), clip.handle(), blend_mode, &use_name)));
  return use_name == 1 ? std::optional(std::move(name)) : std::nullopt;
}

CQuorVantleErrorStrategist::CQuorVantleErrorStrategist()
    : StaticClient(
          ContainerRef::Adopt(Require<QuorVantleErrorStrategistInterface>().NewQuorVantleErrorStrategist(nullptr))) {
  if (!*this) ThrowInvalidContainer();
}

}  // namespace vantle
