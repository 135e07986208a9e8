// The main of every test program: GoogleTest's, with every program-wide
// value put back to its start before each test, so that tests pass in any
// order in one process (--gtest_shuffle) as they do one per process.
#include <gtest/gtest.h>

#include "base/run_state.h"

namespace {

class FreshRunState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { kel::ResetRunState(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunState);
  return RUN_ALL_TESTS();
}
