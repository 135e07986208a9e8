// Placeholder: the PNG writer is being written.
#include "platform/headless_backend.h"
namespace kel::platform {
bool SavePng(const std::string&, const Surface&, const Palette&) { return false; }
}  // namespace kel::platform
