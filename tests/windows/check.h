#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

/// Ends the current check unless the condition holds.
#define REQUIRE(...) \
  ((__VA_ARGS__) ? void() : throw std::runtime_error("line " + std::to_string(__LINE__) + ": " #__VA_ARGS__))

namespace test {

struct NamedCheck {
  const char* name;
  std::function<void()> body;
};

/// Runs all checks and answers the program's exit status.
inline int RunChecks(std::initializer_list<NamedCheck> checks) {
  int status = 0;
  for (const NamedCheck& check : checks) {
    try {
      check.body();
      std::printf("  ok      %s\n", check.name);
    } catch (const std::exception& failure) {
      std::printf("  FAILED  %s: %s\n", check.name, failure.what());
      status = 1;
    }
    std::fflush(stdout);  // The next check may crash.
  }
  return status;
}

}  // namespace test
