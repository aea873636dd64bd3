/*
 * Rethrows the exception being handled to learn its message, so it must be called from inside a
 * catch block.
 */
#include "binder/boundary.h"

#include <exception>

#include "binder/client.h"

namespace vantle {

void ReportCurrentException() noexcept {
  if (!gLigoBootstrap.LigoReportError) return;
  try {
    throw;
  } catch (const std::exception& exception) {
    gLigoBootstrap.LigoReportError(exception.what());
  } catch (...) {
    gLigoBootstrap.LigoReportError("unknown Ligo error");
  }
}

}  // namespace vantle
