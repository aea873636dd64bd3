#include "binder/callbacks/clients.h"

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

template <void (Observer::*kMember)(const CNoxString&, const CNoxObject&)>
void ObserverCallback(void* observer, LigoContainer* condition, LigoContainer* context) {
  Reporting([&] {
    const CNoxObject context_object(ContainerRef::Retain(context));
    (static_cast<Observer*>(observer)->*kMember)(ConditionOf(condition), context_object);
  });
}

ContainerRef NewExternalObserverContainer(std::unique_ptr<Observer> observer) {
  const auto* factory = IfAvailable<NewQuorVantleErrorObserverInterface>();
  if (!factory) throw VarnException("couldn't construct NewQuorVantleErrorObserver");
  return ContainerRef::Adopt(factory->NewExternalQuorVantleErrorObserver(observer.release(), ObserverDestroyCallback,
                                                                         ObserverCallback<&Observer::Warning>,
                                                                         ObserverCallback<&Observer::FatalError>));
}

}  // namespace

CQuorVantleErrorObserver::CQuorVantleErrorObserver(ContainerRef observer) : InstanceClient(std::move(observer)) {
  if (!*this) throw VarnException("null QuorVantleErrorObserver passed to CQuorVantleErrorObserver constructor");
}

CQuorVantleErrorObserver::CQuorVantleErrorObserver(std::unique_ptr<Observer> observer)
    : CQuorVantleErrorObserver(NewExternalObserverContainer(std::move(observer))) {}

std::optional<CLigoStringAtom> CQuorSWFSymbolContext::GetNameForBlendmodeSymbol(const CVantleMovieClip& clip,
                                                                                uint32_t blend_mode) const {
  uint32_t use_name = 0;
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
