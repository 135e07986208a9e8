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

int32_t TickCount() {
  // Milliseconds since start, kept inside the positive 32-bit range.
  return static_cast<int32_t>(CurrentBackend().NowMs() & 0x7FFFFFFF);
}

}  // namespace kel::platform
