// The services that calls up a layer go through: a service not handed down
// fails loudly, past every guard, and the start-up's check names it.
#include "base/service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/run_state.h"
#include "platform/files/guard.h"
#include "support/temp_program_dir.h"

namespace kel {
namespace {

class Greeting {
 public:
  virtual ~Greeting() = default;
  virtual std::string Greet() = 0;
};
Service<Greeting> GreetingService{"Greeting"};
const RunStart kStart{GreetingService};

class Hello final : public Greeting {
 public:
  std::string Greet() override { return "hello"; }
};

bool Missing(const std::string& name) {
  const std::vector<std::string> missing = MissingServices();
  return std::find(missing.begin(), missing.end(), name) != missing.end();
}

TEST(Services, AServiceNotHandedDownThrowsPastTheGuard) {
  test::TempProgramDir dir;  // the guard's log goes here
  Guard g("Greet");
  try {
    g.Step([] { GreetingService->Greet(); });
    ADD_FAILURE() << "no throw";
  } catch (const ServiceMissing& e) {
    EXPECT_EQ(e.name, "Greeting");
  }
  EXPECT_EQ(g.failures(), 0);  // not swallowed as a failed step
}

TEST(Services, TheCheckNamesWhatIsMissingUntilItIsHandedDown) {
  EXPECT_FALSE(GreetingService.IsSet());
  EXPECT_TRUE(Missing("Greeting"));
  EXPECT_THROW(RequireServices(), ServiceMissing);
  Hello hello;
  GreetingService.Set(hello);
  EXPECT_FALSE(Missing("Greeting"));
  EXPECT_EQ(GreetingService->Greet(), "hello");
  ResetRunState();  // a new run hands its services down again
  EXPECT_TRUE(Missing("Greeting"));
}

}  // namespace
}  // namespace kel
