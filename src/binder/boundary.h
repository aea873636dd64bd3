#pragma once

#include <type_traits>

namespace vantle {

/// Passes the message of the exception that is being handled to LigoReportError.
void ReportCurrentException() noexcept;

/// The frame of every procedure that has no port to store a failure on: it is reported, and the answer is 0.
template <class Body>
auto Reporting(Body body) noexcept {
  try {
    return body();
  } catch (...) {
    ReportCurrentException();
    return std::invoke_result_t<Body>();
  }
}

}  // namespace vantle
