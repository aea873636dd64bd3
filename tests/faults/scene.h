#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "host/ligo/binder.h"
#include "host/session/movie.h"
#include "tests/faults/props.h"

/// One small scene that takes every road of the module. It comes in steps that do not depend on each other, so that
/// failing each host call in turn costs the square of a step, and not of the whole.
namespace test {

/// A movie, its first frame and a port on that, in the hands of a host that expects failures.
class Stage {
  bool has_heard_of_failure_ = false;

 public:
  static constexpr uint32_t kSide = 20;
  static constexpr uint32_t kVersion = 10;

  explicit Stage(const Props& given_props);

  /// Makes a call that reports its failures, and makes it again if it failed, which should have changed nothing.
  template <class Call>
  auto Insist(Call call) {
    if constexpr (std::is_void_v<decltype(call())>) {
      call();
      if (Listen()) call();
    } else {
      auto answer = call();
      return Listen() ? call() : answer;
    }
  }

  /// Takes the module's reports, and answers whether there were any.
  bool Listen();

  /// Takes a port's stored error.
  void Clear(const host::Canvas& port);

  bool has_heard_of_failure() const { return has_heard_of_failure_; }

  /// A port on the first frame that also defines its characters there.
  host::Canvas OpenPort();

  const Props& props;
  const host::Animation movie;
  const host::Frame frame;
  const host::Handle symbol_context;
  std::optional<host::Canvas> canvas;  ///< Reset it to place what is pending.
};

struct Step {
  std::string name;
  std::function<void(Stage&)> play;

  /// Whether it repeats every call that fails, and so must always end in the same movie. A step that draws just goes
  /// on, and leaves the error on the port.
  bool insists = false;
};

/// Play each between a GSave and a GRestore.
const std::vector<Step>& Steps();

}  // namespace test
