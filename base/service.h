// Calls that go up a layer. The lower layer declares a small interface (an
// abstract class) and holds one Service of it; game/ implements it and
// hands it down once at start-up with Set. A call through a service that
// was not handed down throws ServiceMissing, which derives from no
// std::exception, so no guard swallows it; MissingServices() names every
// service not handed down, and RequireServices() is the start-up's check.
#pragma once

#include <string>
#include <vector>

namespace kel {

// A service used or required before it was handed down.
struct ServiceMissing {
  std::string name;
};

namespace service_detail {
// Adds a service to the list MissingServices reads: its name, and how to
// ask it whether it is set. Each service registers once, when it is made.
void Register(const char* name, const void* service, bool (*isSet)(const void* service));
}  // namespace service_detail

template <class Interface>
class Service {
 public:
  explicit Service(const char* name) : name_(name) {
    service_detail::Register(name_, this,
                             [](const void* s) { return static_cast<const Service*>(s)->IsSet(); });
  }
  // Copies (the run reset's remembered start) are not registered.
  Service(const Service&) = default;
  Service& operator=(const Service& other) {
    impl_ = other.impl_;
    return *this;
  }

  // Hands the implementation down; it must outlive every call.
  void Set(Interface& impl) { impl_ = &impl; }
  bool IsSet() const { return impl_ != nullptr; }

  // The implementation handed down; throws ServiceMissing when there is none.
  Interface& operator*() const {
    if (impl_ == nullptr) throw ServiceMissing{name_};
    return *impl_;
  }
  Interface* operator->() const { return &**this; }

 private:
  const char* name_;
  Interface* impl_ = nullptr;
};

// The names of the services that have not been handed down.
std::vector<std::string> MissingServices();

// Throws ServiceMissing naming the first service not handed down.
void RequireServices();

}  // namespace kel
