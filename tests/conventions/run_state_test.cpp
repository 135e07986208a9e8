// The one reset of program-wide values: RunStart remembers start values,
// ResetRunState puts them back, and every program-wide variable (in state/
// and wherever else one is kept) is named in its header's RunStart.
#include "base/run_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_program_dir.h"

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

// A line without its template argument lists, so that a type such as
// std::function<void(int)> reads as one word.
std::string WithoutTemplateArguments(const std::string& line) {
  std::string out;
  int depth = 0;
  for (char c : line) {
    if (c == '<') {
      ++depth;
    } else if (c == '>' && depth > 0) {
      --depth;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

struct Unreset {
  int headers = 0;                   // headers with program-wide variables
  std::vector<std::string> missing;  // "file: name" of each variable left out
};

// Each header's program-wide variables (inline, not constant), and the
// names its RunStart lists: every folder of the program under `root`.
Unreset UnresetVariables(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  static const std::regex kVariable(
      R"(^inline (?!constexpr |const )[^=;{(]*?\b([A-Za-z_]\w*)\s*(=|\{|;))");
  static const std::regex kRunStart(R"(RunStart\s+\w+\s*\{([^}]*)\})");
  static const std::set<std::string> kNotProgram{"tests", "bench", "deps",
                                                 "docs",  "tools", "scripts"};
  Unreset out;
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
      const std::string plain = WithoutTemplateArguments(line);
      if (std::regex_search(plain, m, kVariable)) variables.insert(m[1]);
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
    ++out.headers;
    for (const std::string& v : variables) {
      if (!reset.contains(v)) out.missing.push_back(rel + ": " + v);
    }
  }
  std::sort(out.missing.begin(), out.missing.end());
  return out;
}

TEST(RunState, EveryProgramWideVariableIsReset) {
  const Unreset found = UnresetVariables(KEL_SOURCE_DIR);
  for (const std::string& v : found.missing) {
    ADD_FAILURE() << v << " is not named in the header's RunStart, so ResetRunState leaves it";
  }
  EXPECT_GE(found.headers, 9);
}

// The check on a small tree: a subsystem's own state header, whose RunStart
// leaves out a hook, and state/'s header, which names all of its variables.
TEST(RunState, AVariableLeftOutIsFoundWhereverItLives) {
  test::TempProgramDir tree;
  tree.Write("state/shared_state.h",
             "inline int16_t Shared = 0;\ninline const RunStart kSharedStart{Shared};\n");
  tree.Write("world/scene_state.h",
             "inline int16_t Kept = 0;\n"
             "inline std::function<void(int16_t x)> Hook;\n"
             "inline Service<Greeting> GreetingService{\"Greeting\"};\n"
             "inline void Toggle(int16_t& a) { a = 1; }\n"
             "inline const RunStart kSceneStart{Kept, GreetingService};\n");
  tree.Write("tests/fixture.h", "inline int16_t TestOnly = 0;\n");
  const Unreset found = UnresetVariables(tree.path());
  EXPECT_EQ(found.headers, 2);
  EXPECT_EQ(found.missing, std::vector<std::string>{"world/scene_state.h: Hook"});
}

}  // namespace
}  // namespace kel
