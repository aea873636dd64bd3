#include "binder/registration.h"

#include <algorithm>

#include "binder/client.h"
#include "binder/lazy_terminate.h"

namespace vantle {
namespace {

struct Registration {
  const char* interface_name;
  bool (*run)();
};

#define VANTLE_REGISTRATION(name, list) {#name, Register##name},
constexpr Registration kMainGroup[] = {VANTLE_MAIN_INTERFACES(VANTLE_REGISTRATION)};
constexpr Registration kErrorGroup[] = {VANTLE_ERROR_INTERFACES(VANTLE_REGISTRATION)};
#undef VANTLE_REGISTRATION

/// A group of interfaces that are withdrawn together, whether or not they were ever registered.
class LigoRegister final : public LazyTerminate {
 public:
  LigoRegister(LazyOrder order, std::span<const Registration> group) noexcept : LazyTerminate(order), group_(group) {}

  bool Register() const {
    return std::ranges::all_of(group_, [](const Registration& registration) { return registration.run(); });
  }

  void Terminate() noexcept override {
    if (!gLigoBootstrap.LigoUnregisterInterface) return;
    for (const Registration& registration : group_) gLigoBootstrap.LigoUnregisterInterface(registration.interface_name);
  }

 private:
  std::span<const Registration> group_;
};

LigoRegister main_group(LazyOrder::MainRegistration, kMainGroup);
LigoRegister error_group(LazyOrder::ErrorRegistration, kErrorGroup);

}  // namespace

bool RegisterInterface(const char* interface_name, std::span<const LigoRegisterEntry> entries) {
  return std::ranges::all_of(entries, [&](const LigoRegisterEntry& entry) {
    return gLigoBootstrap.LigoRegisterProcAddress(interface_name, entry.method, entry.proc_name, entry.proc) != 0;
  });
}

bool RegisterAllInterfaces() { return main_group.Register() && error_group.Register(); }

}  // namespace vantle
