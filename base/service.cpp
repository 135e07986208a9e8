#include "base/service.h"

namespace kel {

namespace {

struct Registered {
  const char* name;
  const void* service;
  bool (*isSet)(const void* service);
};

// Filled while the program's static objects are made; a function's static,
// so that it exists before the first of them registers.
std::vector<Registered>& Services() {
  static std::vector<Registered> services;
  return services;
}

}  // namespace

namespace service_detail {
void Register(const char* name, const void* service, bool (*isSet)(const void* service)) {
  Services().push_back({name, service, isSet});
}
}  // namespace service_detail

std::vector<std::string> MissingServices() {
  std::vector<std::string> missing;
  for (const Registered& s : Services()) {
    if (!s.isSet(s.service)) missing.emplace_back(s.name);
  }
  return missing;
}

void RequireServices() {
  const std::vector<std::string> missing = MissingServices();
  if (!missing.empty()) throw ServiceMissing{missing.front()};
}

}  // namespace kel
