#pragma once

#include <string>
#include <vector>

namespace host {

/// The binder and its core services. C procedures carry no context, so there is one at a time. Making it forgets all
/// that an earlier one had registered or heard, and disarms the injected faults.
class Binder {
 public:
  Binder();
  ~Binder();
  Binder(const Binder&) = delete;
  Binder& operator=(const Binder&) = delete;
};

/// The messages that LigoReportError has heard since the last call.
std::vector<std::string> TakeReports();

}  // namespace host
