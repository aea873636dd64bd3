#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "binder/instance_table.h"
#include "hostclients/nox.h"

/// How the module itself calls observers, resolvers, symbol contexts and strategists: through the binder, like a host.
namespace vantle {

/// The base of the module's own observers.
class ClientQuorVantleErrorObserver {
 public:
  virtual ~ClientQuorVantleErrorObserver() = default;
  virtual void Warning(const CNoxString& /*condition*/, const CNoxObject& /*context*/) {}
  virtual void FatalError(const CNoxString& /*condition*/, const CNoxObject& /*context*/) {}
};

class CQuorVantleErrorObserver
    : public InstanceClient<QuorVantleErrorObserverInterface, LazyOrder::ErrorObserverCache> {
 public:
  explicit CQuorVantleErrorObserver(ContainerRef observer);

  /// Wraps one of the module's own observers in a container, which owns it.
  explicit CQuorVantleErrorObserver(std::unique_ptr<ClientQuorVantleErrorObserver> observer);

  void Warning(const CNoxString& condition, const CNoxObject& context) const {
    procs().Warning(handle(), condition.handle(), context.handle());
  }
  void FatalError(const CNoxString& condition, const CNoxObject& context) const {
    procs().FatalError(handle(), condition.handle(), context.handle());
  }
};

class CQuorVantleErrorResolver
    : public InstanceClient<QuorVantleErrorResolverInterface, LazyOrder::ErrorResolverCache> {
 public:
  using InstanceClient::InstanceClient;

  uint32_t ResolveUnknownErrorType(const CNoxString& condition, const CNoxObject& context) const {
    return procs().ResolveUnknownErrorType(handle(), condition.handle(), context.handle());
  }
};

class CVantleMovieClip : public StaticClient<VantleMovieClipInterface> {
 public:
  /// The clip is only handed on, so its interface need not be there.
  explicit CVantleMovieClip(ContainerRef clip) : StaticClient(std::move(clip)) {
    IfAvailable<VantleMovieClipInterface>();
  }
};

class CQuorSWFSymbolContext : public InstanceClient<QuorSWFSymbolContextInterface, LazyOrder::SymbolContextCache> {
 public:
  using InstanceClient::InstanceClient;

  /// None when the context leaves the naming to the port.
  std::optional<CLigoStringAtom> GetNameForBlendmodeSymbol(const CVantleMovieClip& clip, uint32_t blend_mode) const;
};

class CQuorVantleErrorStrategist : public StaticClient<QuorVantleErrorStrategistInterface> {
 public:
  /// A new strategist without a resolver.
  CQuorVantleErrorStrategist();

  bool AddWarningConditions(const CNoxArray& conditions) const {
    return procs().AddWarningConditions(handle(), conditions.handle());
  }
  bool AddErrorConditions(const CNoxArray& conditions) const {
    return procs().AddErrorConditions(handle(), conditions.handle());
  }
  CNoxArray GetWarningConditions() const {
    return CNoxArray(ContainerRef::Adopt(procs().GetWarningConditions(handle())));
  }
  CNoxArray GetErrorConditions() const { return CNoxArray(ContainerRef::Adopt(procs().GetErrorConditions(handle()))); }
  void AttachObserver(const CQuorVantleErrorObserver& observer) const {
    procs().AttachObserver(handle(), observer.handle());
  }
  void RemoveObserver(const CQuorVantleErrorObserver& observer) const {
    procs().RemoveObserver(handle(), observer.handle());
  }
  bool Error(const CNoxString& condition, bool recoverable, const CNoxObject& context = {}) const {
    return procs().Error(handle(), condition.handle(), recoverable, context.handle());
  }
};

}  // namespace vantle
