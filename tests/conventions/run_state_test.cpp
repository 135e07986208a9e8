// The one reset of program-wide values: RunStart remembers start values,
// ResetRunState puts them back, and every program-wide variable (in state/
// and wherever else one is kept) is named in its header's RunStart.
#include "base/run_state.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kel {
namespace {

int16_t Counter = 7;
std::array<int16_t, 3> Table{1, 2, 3};
std::unique_ptr<int> Owned;
const RunStart kStart{Counter, Table, Owned};

TEST(RunState, ResetPutsEveryValueBackToItsStart) {
  Counter = -1;
  Table = {9, 9, 9};
  Owned = std::make_unique<int>(5);
  ResetRunState();
  EXPECT_EQ(Counter, 7);
  EXPECT_EQ(Table, (std::array<int16_t, 3>{1, 2, 3}));
  EXPECT_EQ(Owned, nullptr);  // not copyable: a default-made one
}

TEST(RunState, ExtraStepsRunLastRegisteredFirst) {
  std::string order;
  static std::string* seen = nullptr;
  seen = &order;
  static bool once = [] {
    OnRunReset([] {
      if (seen) *seen += "a";
    });
    OnRunReset([] {
      if (seen) *seen += "b";
    });
    return true;
  }();
  (void)once;
  ResetRunState();
  EXPECT_EQ(order, "ba");
  seen = nullptr;
}

// Each header's program-wide variables (inline, not constant), and the
// names its RunStart lists: state/ and every other folder of the program.
TEST(RunState, EveryProgramWideVariableIsReset) {
  namespace fs = std::filesystem;
  static const std::regex kVariable(
      R"(^inline (?!constexpr |const )[^=;{(]*?\b([A-Za-z_]\w*)\s*(=|\{|;))");
  static const std::regex kRunStart(R"(RunStart\s+\w+\s*\{([^}]*)\})");
  int headers = 0;
  const fs::path root = KEL_SOURCE_DIR;
  static const std::set<std::string> kNotProgram{"tests", "bench", "deps",
                                                 "docs",  "tools", "scripts"};
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::directory_entry& e = *it;
    const std::string rel = fs::relative(e.path(), root).generic_string();
    if (e.is_directory()) {
      const std::string name = e.path().filename().string();
      if (kNotProgram.contains(rel) || name.starts_with(".") || name.starts_with("build")) {
        it.disable_recursion_pending();
      }
      continue;
    }
    if (e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::set<std::string> variables, reset;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_search(line, m, kVariable)) variables.insert(m[1]);
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kRunStart);
         it != std::sregex_iterator(); ++it) {
      const std::string list = (*it)[1];
      static const std::regex kName(R"([A-Za-z_]\w*)");
      for (auto n = std::sregex_iterator(list.begin(), list.end(), kName);
           n != std::sregex_iterator(); ++n) {
        reset.insert(n->str());
      }
    }
    if (variables.empty()) continue;
    ++headers;
    for (const std::string& v : variables) {
      EXPECT_TRUE(reset.contains(v))
          << rel << ": " << v
          << " is not named in the header's RunStart, so ResetRunState leaves it";
    }
  }
  EXPECT_GE(headers, 9);
}

}  // namespace
}  // namespace kel
