// The observers, resolvers and symbol contexts that are made from a host's callbacks, and their procedures.

#include <memory>

#include "binder/boundary.h"
#include "binder/container.h"
#include "binder/registration.h"

namespace vantle {
namespace {

/// The host's client data, which is destroyed exactly once.
class ClientData {
 public:
  // A null `destroy` is allowed: the data is then never destroyed from here.
  ClientData(void* data, VantleDestroyFn destroy) noexcept : data_(data), destroy_(destroy) {}
  // Takes the destroy function away from the source, so that only the last holder calls it. The
  // source keeps its data pointer, which no longer matters. Declaring this constructor also rules
  // out copies, which would destroy the data twice.
  ClientData(ClientData&& other) noexcept : data_(other.data_), destroy_(std::exchange(other.destroy_, nullptr)) {}
  ~ClientData() {
    if (destroy_) destroy_(data_);
  }

  void* get() const { return data_; }

 private:
  void* data_;
  VantleDestroyFn destroy_;
};

// An aggregate that NewExternal fills by position: the client data has to come first, then the
// callbacks in the order in which they are passed. The two here have the same type, so a swap
// would compile unnoticed.
struct ExternalQuorVantleErrorObserverImpl {
  // CallBack asks the container for its instance by the first of these names.
  static constexpr ContainerNames kNames = {"QuorVantleErrorObserverImpl", "QuorVantleErrorObserverInterface"};
  ClientData client;
  VantleConditionFn warning;
  VantleConditionFn fatal_error;
};

struct ExternalQuorVantleErrorResolverImpl {
  static constexpr ContainerNames kNames = {"QuorVantleErrorResolverImpl", "QuorVantleErrorResolverInterface"};
  ClientData client;
  VantleResolveFn resolve;
};

struct ExternalQuorSWFSymbolContextImpl {
  static constexpr ContainerNames kNames = {"QuorSWFSymbolContextImpl", "QuorSWFSymbolContextInterface"};
  ClientData client;
  VantleSymbolNameFn get_name;
};

// Takes over the client data whatever happens: after a null answer the host must not destroy it
// again, since that has been done if it gave a destroy function.
template <class Impl, class... Callbacks>
LigoContainer* NewExternal(void* data, VantleDestroyFn destroy, Callbacks... callbacks) {
  return Reporting([&] {
    // Built before the callbacks are checked, so that ClientData already owns the data when the
    // check throws.
    Impl impl = {{data, destroy}, callbacks...};
    // One null is enough: a warning callback without a fatal one is refused.
    if ((!callbacks || ...)) throw VarnException("null callback");
    // The move leaves `impl` without a destroy function, so its end does not touch the data that
    // the container now holds. Detach hands the reference to the caller.
    return NewContainer(std::make_unique<Impl>(std::move(impl))).Detach();
  });
}

// Finds the implementation in the container and calls one of its callbacks, with the host's client
// data put before the arguments. A handle without such an instance is reported, and the answer is
// a null pointer, 0 or nothing, by the callback's return type.
template <class Impl, class Callback, class... Arguments>
auto CallBack(LigoContainer* handle, Callback Impl::*callback, Arguments... arguments) {
  return Reporting([&] {
    const Impl& impl = GetInstance<Impl>(handle);
    return (impl.*callback)(impl.client.get(), arguments...);
  });
}

LigoContainer* NewExternalQuorVantleErrorObserverProc(void* client, VantleDestroyFn destroy, VantleConditionFn warning,
                                                      VantleConditionFn fatal_error) {
  return NewExternal<ExternalQuorVantleErrorObserverImpl>(client, destroy, warning, fatal_error);
}

void QuorVantleErrorObserverWarning(LigoContainer* observer, LigoContainer* condition, LigoContainer* context) {
  CallBack(observer, &ExternalQuorVantleErrorObserverImpl::warning, condition, context);
}

void QuorVantleErrorObserverFatalError(LigoContainer* observer, LigoContainer* condition, LigoContainer* context) {
  CallBack(observer, &ExternalQuorVantleErrorObserverImpl::fatal_error, condition, context);
}

LigoContainer* NewExternalQuorVantleErrorResolverProc(void* client, VantleDestroyFn destroy, VantleResolveFn resolve) {
  return NewExternal<ExternalQuorVantleErrorResolverImpl>(client, destroy, resolve);
}

// A failure answers 0, which the caller cannot tell from a verdict of 0 by the host.
uint32_t QuorVantleErrorResolverResolveUnknownErrorType(LigoContainer* resolver, LigoContainer* condition,
                                                        LigoContainer* context) {
  return CallBack(resolver, &ExternalQuorVantleErrorResolverImpl::resolve, condition, context);
}

LigoContainer* NewExternalQuorSWFSymbolContextProc(void* client, VantleDestroyFn destroy, VantleSymbolNameFn get_name) {
  return NewExternal<ExternalQuorSWFSymbolContextImpl>(client, destroy, get_name);
}

// `use_name` is handed on untouched. When the lookup fails the callback never runs, so the caller
// has to set it beforehand.
LigoStringAtom* QuorSWFSymbolContextGetNameForBlendmodeSymbol(LigoContainer* context, LigoContainer* movie_clip,
                                                              uint32_t blend_mode, uint32_t* use_name) {
  return CallBack(context, &ExternalQuorSWFSymbolContextImpl::get_name, movie_clip, blend_mode, use_name);
}

}  // namespace

// Each kind has two interfaces: one makes the containers, the other works on them.
VANTLE_DEFINE_REGISTRATION(NewQuorVantleErrorObserverInterface, NEW_QUOR_VANTLE_ERROR_OBSERVER_PROCS)
VANTLE_DEFINE_REGISTRATION(QuorVantleErrorObserverInterface, QUOR_VANTLE_ERROR_OBSERVER_PROCS)
VANTLE_DEFINE_REGISTRATION(NewQuorVantleErrorResolverInterface, NEW_QUOR_VANTLE_ERROR_RESOLVER_PROCS)
VANTLE_DEFINE_REGISTRATION(QuorVantleErrorResolverInterface, QUOR_VANTLE_ERROR_RESOLVER_PROCS)
VANTLE_DEFINE_REGISTRATION(NewQuorSWFSymbolContextInterface, NEW_QUOR_SWF_SYMBOL_CONTEXT_PROCS)
VANTLE_DEFINE_REGISTRATION(QuorSWFSymbolContextInterface, QUOR_SWF_SYMBOL_CONTEXT_PROCS)

}  // namespace vantle
