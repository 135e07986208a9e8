/*
 * Holds the process-wide backend pointer without owning it; until SetBackend supplies one,
 * CurrentBackend and TickCount raise ObjectNotSet, while HasBackend just reports false.
 */
#include "platform/backend.h"

#include "base/errors.h"

namespace kel::platform {

namespace {
Backend* gBackend = nullptr;
}

void SetBackend(Backend* backend) { gBackend = backend; }

Backend& CurrentBackend() {
  if (!gBackend) Raise(ErrorCode::ObjectNotSet, "no backend");
  return *gBackend;
}

bool HasBackend() { return gBackend != nullptr; }

int64_t TickCount() { return CurrentBackend().NowMs(); }

}  // namespace kel::platform
