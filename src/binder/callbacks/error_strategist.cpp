// The error strategist and its procedures.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "binder/boundary.h"
#include "binder/callbacks/clients.h"
#include "binder/container.h"
#include "binder/registration.h"
#include "binder/scope_exit.h"

namespace vantle {
namespace {

class ErrorStrategist {
 public:
  static constexpr ContainerNames kNames = {"QuorVantleErrorStrategistLigoImpl", "VantleErrorStrategistInterface"};

  explicit ErrorStrategist(CQuorVantleErrorResolver resolver) : resolver_(std::move(resolver)) {}

  /// A new strategist in the container that exposes it, and owns it.
  static ContainerRef New(CQuorVantleErrorResolver resolver) {
    auto strategist = std::make_unique<ErrorStrategist>(std::move(resolver));
    ErrorStrategist& made = *strategist;
    ContainerRef container = NewContainer(std::move(strategist));
    made.own_container_ = container.get();
    return container;
  }

  void AddWarningConditions(const CNoxArray& conditions) {
    for (uint32_t i = 0, count = conditions.Count(); i < count; ++i) {
      CNoxString condition(conditions.GetAt(i));
      const std::string_view text = condition.Get();
      if (!errors_.contains(text)) warnings_.try_emplace(text, std::move(condition));
    }
  }

  void AddErrorConditions(const CNoxArray& conditions) {
    for (uint32_t i = 0, count = conditions.Count(); i < count; ++i) {
      CNoxString condition(conditions.GetAt(i));
      const std::string_view text = condition.Get();
      errors_.try_emplace(text, std::move(condition));
      warnings_.erase(text);
    }
  }

  CNoxArray GetWarningConditions() const { return ToArray(warnings_); }
  CNoxArray GetErrorConditions() const { return ToArray(errors_); }

  void AttachObserver(ContainerRef observer) {
    if (std::ranges::find(observers_, observer.get(), &CQuorVantleErrorObserver::handle) != observers_.end()) return;
    observers_.emplace_back(std::move(observer));
  }

  void RemoveObserver(const CQuorVantleErrorObserver& observer) {
    std::erase_if(observers_, [&](const auto& attached) { return attached.handle() == observer.handle(); });
  }

  /// While it routes a condition, and after a fatal one, every report is dropped at once: the caller goes on.
  bool DropsReports() const { return busy_ || fatal_; }

  uint8_t Error(const CNoxString& condition, uint8_t recoverable, const CNoxObject& context) {
    if (DropsReports()) return 1;
    // An observer or the resolver may let go of the host's last reference, as a host that tears down on a fatal error
    // does: the strategist lives until the routing is over.
    const ContainerRef alive = ContainerRef::Retain(own_container_);
    busy_ = true;
    const ScopeExit no_longer_busy([&] { busy_ = false; });

    const std::string_view text = condition.Get();
    if (!recoverable || errors_.contains(text)) return RouteFatal(condition, context);
    if (resolver_ && !warnings_.contains(text)) {
      const uint32_t verdict = resolver_.ResolveUnknownErrorType(condition, context);
      if (verdict == kVantleResolveIgnore) return 1;
      if (verdict != kVantleResolveWarning) return RouteFatal(condition, context);
      recoverable = 1;
    }
    for (const auto& observer : Observers()) observer.Warning(condition, context);
    return recoverable;
  }

 private:
  /// Greatest first. Each key is the text of its string.
  using Conditions = std::map<std::string_view, CNoxString, std::greater<>>;

  static CNoxArray ToArray(const Conditions& conditions) {
    CNoxArray array = CNoxArray::New();
    for (const auto& [text, condition] : conditions) array.Append(condition);
    return array;
  }

  /// A copy, since an observer may attach or remove observers while it is being told.
  std::vector<CQuorVantleErrorObserver> Observers() const { return observers_; }

  uint8_t RouteFatal(const CNoxString& condition, const CNoxObject& context) {
    for (const auto& observer : Observers()) observer.FatalError(condition, context);
    fatal_ = true;
    return 0;
  }

  LigoContainer* own_container_ = nullptr;  // Borrowed: it owns the strategist.
  std::vector<CQuorVantleErrorObserver> observers_;
  Conditions warnings_;
  Conditions errors_;
  CQuorVantleErrorResolver resolver_;
  bool busy_ = false;
  bool fatal_ = false;
};

template <class Body>
auto WithStrategist(LigoContainer* handle, Body body) {
  return Reporting([&] { return body(GetInstance<ErrorStrategist>(handle)); });
}

LigoContainer* QuorVantleErrorStrategistNewProc(LigoContainer* resolver) {
  return Reporting(
      [&] { return ErrorStrategist::New(CQuorVantleErrorResolver(ContainerRef::Retain(resolver))).Detach(); });
}

uint8_t QuorVantleErrorStrategistAddWarningConditions(LigoContainer* handle, LigoContainer* conditions) {
  return WithStrategist(handle, [&](ErrorStrategist& strategist) {
    strategist.AddWarningConditions(CNoxArray(RetainRequired(conditions)));
    return true;
  });
}

uint8_t QuorVantleErrorStrategistAddErrorConditions(LigoContainer* handle, LigoContainer* conditions) {
  return WithStrategist(handle, [&](ErrorStrategist& strategist) {
    strategist.AddErrorConditions(CNoxArray(RetainRequired(conditions)));
    return true;
  });
}

LigoContainer* QuorVantleErrorStrategistGetWarningConditions(LigoContainer* handle) {
  return WithStrategist(handle, [](ErrorStrategist& strategist) { return strategist.GetWarningConditions().Detach(); });
}

LigoContainer* QuorVantleErrorStrategistGetErrorConditions(LigoContainer* handle) {
  return WithStrategist(handle, [](ErrorStrategist& strategist) { return strategist.GetErrorConditions().Detach(); });
}

void QuorVantleErrorStrategistAttachObserver(LigoContainer* handle, LigoContainer* observer) {
  WithStrategist(handle, [&](ErrorStrategist& strategist) { strategist.AttachObserver(RetainRequired(observer)); });
}

void QuorVantleErrorStrategistRemoveObserver(LigoContainer* handle, LigoContainer* observer) {
  WithStrategist(handle, [&](ErrorStrategist& strategist) {
    strategist.RemoveObserver(CQuorVantleErrorObserver(RetainRequired(observer)));
  });
}

uint8_t QuorVantleErrorStrategistError(LigoContainer* handle, LigoContainer* condition, uint8_t recoverable,
                                       LigoContainer* context) {
  return WithStrategist(handle, [&](ErrorStrategist& strategist) -> uint8_t {
    // A dropped report needs nothing of the host, so an observer that reports from within is always told to go on.
    if (strategist.DropsReports()) return 1;
    const CNoxObject context_object(ContainerRef::Retain(context));
    return strategist.Error(CNoxString(RetainRequired(condition)), recoverable, context_object);
  });
}

}  // namespace

VANTLE_DEFINE_REGISTRATION(QuorVantleErrorStrategistInterface, QUOR_VANTLE_ERROR_STRATEGIST_PROCS)

}  // namespace vantle
