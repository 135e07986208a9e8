// The layers of the source tree: every folder of the program is one layer,
// and a file may include only headers of its own folder or of a lower
// layer. The subsystems share one layer; one may include another as long
// as no two of them include each other (directly or round a longer cycle),
// so that their libraries link without a cycle. SDL is included only by the
// players' backend and Savemend's window. docs/ARCHITECTURE.md draws the
// same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/temp_program_dir.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The layer of each folder, lowest first. A folder added to the program
// gets its line here (and in docs/ARCHITECTURE.md).
constexpr int kSubsystems = 7;
const std::map<std::string, int>& Layers() {
  static const std::map<std::string, int> layers{
      {"base", 0},             // conventions without I/O
      {"platform/files", 1},   // the file layer: paths, text and binary files, the guard
      {"formats", 2},          // the file formats shared with Savemend
      {"platform", 3},         // surfaces, fonts, display, backends' interface, headless backend
      {"platform/audio", 4},   // the audio layer
      {"platform/sdl", 4},     // the players' backend
      {"state", 5},            // program-wide state
      {"display", 6},          // display services every screen uses
      {"music", kSubsystems},  // the subsystems
      {"party", kSubsystems},
      {"world", kSubsystems},
      {"battle", kSubsystems},
      {"menus", kSubsystems},
      {"game", 8},  // start-up and the exploration loop
      {"tools/session_runner", 9},
  };
  return layers;
}

// Savemend stands apart: the conventions, the file layer and the shared
// formats, nothing of the game.
const std::set<std::string> kSavemendMay{"base", "platform/files", "formats", "savemend"};

// Where SDL may be included.
const std::set<std::string> kSdlFiles{"platform/sdl/sdl_backend.cpp", "platform/sdl/scancodes.h",
                                      "platform/sdl/scancodes.cpp", "savemend/log_window.cpp"};

// Folders that hold no program code.
const std::set<std::string> kNotCode{"tests",   "bench", "deps",           "docs",
                                     "scripts", "build", "tools/worldgen", "tools/shots"};

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp";
}

bool Under(const std::string& rel, const std::string& folder) {
  return rel == folder || rel.rfind(folder + "/", 0) == 0;
}

// The layer folder a path (relative to the tree, '/'-separated) is in: the
// longest folder of the table it lies under.
std::optional<std::string> FolderOf(const std::string& rel) {
  std::optional<std::string> best;
  std::vector<std::string> folders;
  for (const auto& [f, layer] : Layers()) folders.push_back(f);
  folders.push_back("savemend");
  for (const std::string& f : folders) {
    if (Under(rel, f) && (!best || f.size() > best->size())) best = f;
  }
  return best;
}

struct Include {
  std::string file;  // the including file
  int line = 0;
  std::string target;  // the header named
  bool system = false;
};

std::vector<Include> IncludesOf(const fs::path& root, const std::string& rel) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
  std::vector<Include> out;
  std::ifstream in(root / rel);
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    std::smatch m;
    if (std::regex_search(text, m, kInclude))
      out.push_back({rel, n, m[2].str(), m[1].str() == "<"});
  }
  return out;
}

// Every problem of the tree under `root`, one line each; empty when the
// layers hold.
std::vector<std::string> LayerProblems(const fs::path& root) {
  std::vector<std::string> problems;
  std::map<std::string, std::set<std::string>> subsystemUses;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string rel = fs::relative(it->path(), root).generic_string();
    if (it->is_directory()) {
      const std::string name = it->path().filename().string();
      bool skip = name.starts_with(".") || name.starts_with("build") || name == "__pycache__";
      for (const std::string& f : kNotCode) skip = skip || rel == f;
      if (skip) it.disable_recursion_pending();
      continue;
    }
    if (!IsSource(it->path())) continue;
    const std::optional<std::string> from = FolderOf(rel);
    if (!from) {
      problems.push_back(
          rel +
          ": its folder has no layer (add it to the table in tests/conventions/layers_test.cpp)");
      continue;
    }
    for (const Include& inc : IncludesOf(root, rel)) {
      const std::string where = inc.file + ":" + std::to_string(inc.line) + ": ";
      if (inc.system) {
        if (inc.target.starts_with("SDL") && !kSdlFiles.contains(rel)) {
          problems.push_back(where + "SDL <" + inc.target +
                             "> outside the platform layer's SDL backend");
        }
        continue;
      }
      if (inc.target.find('/') == std::string::npos) continue;  // a file beside it
      const std::optional<std::string> to = FolderOf(inc.target);
      if (!to) {
        problems.push_back(where + "\"" + inc.target + "\" is in no layer");
        continue;
      }
      if (*to == *from) continue;
      if (*from == "savemend" || *to == "savemend") {
        if (*from != "savemend" || !kSavemendMay.contains(*to)) {
          problems.push_back(where + *from + " may not include \"" + inc.target +
                             "\" (Savemend stands apart)");
        }
        continue;
      }
      const int a = Layers().at(*from), b = Layers().at(*to);
      if (a == kSubsystems && b == kSubsystems) {
        subsystemUses[*from].insert(*to);
      } else if (b >= a) {
        problems.push_back(where + *from + " includes \"" + inc.target + "\" of the higher layer " +
                           *to);
      }
    }
  }
  // The subsystems may use one another only without a cycle.
  std::map<std::string, int> mark;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& s) {
    mark[s] = 1;
    path.push_back(s);
    for (const std::string& t : subsystemUses[s]) {
      if (mark[t] == 1) {
        std::string cycle;
        for (auto p = std::find(path.begin(), path.end(), t); p != path.end(); ++p)
          cycle += *p + " -> ";
        problems.push_back("the subsystems include one another round a cycle: " + cycle + t);
      } else if (mark[t] == 0) {
        visit(t);
      }
    }
    path.pop_back();
    mark[s] = 2;
  };
  for (const auto& [s, uses] : subsystemUses) {
    if (mark[s] == 0) visit(s);
  }
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(Layers, TheTreeIncludesOnlyDownward) {
  const std::vector<std::string> problems = LayerProblems(KEL_SOURCE_DIR);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(Layers, EveryFolderOfTheTableExists) {
  for (const auto& [folder, layer] : Layers()) {
    EXPECT_TRUE(fs::is_directory(fs::path(KEL_SOURCE_DIR) / folder)) << folder;
  }
}

// The check itself, on small trees with one fault planted each.
struct Plant {
  const char* file;
  const char* text;
  const char* expected;  // a part of the problem line
};

class LayersPlanted : public ::testing::TestWithParam<Plant> {};

TEST_P(LayersPlanted, IsReported) {
  test::TempProgramDir tree;
  tree.Write("base/errors.h", "#pragma once\n#include <cstdint>\n");
  tree.Write("platform/files/paths.h", "#include \"base/errors.h\"\n");
  tree.Write("display/devices.h", "#include \"platform/files/paths.h\"\n");
  tree.Write("world/map_files.cpp",
             "#include \"display/devices.h\"\n#include \"party/party_files.h\"\n");
  tree.Write("party/party_files.h", "#include \"state/party_state.h\"\n");
  tree.Write("state/party_state.h", "#include \"base/errors.h\"\n");
  tree.Write("game/startup.cpp", "#include \"world/map_files.h\"\n");
  tree.Write("savemend/repair.cpp", "#include \"platform/files/paths.h\"\n#include <filesystem>\n");
  tree.Write("tests/any_test.cpp", "#include \"game/startup.h\"\n#include <SDL.h>\n");
  ASSERT_TRUE(LayerProblems(tree.path()).empty()) << Joined(LayerProblems(tree.path()));

  const Plant& plant = GetParam();
  tree.Write(plant.file, plant.text);
  const std::string problems = Joined(LayerProblems(tree.path()));
  EXPECT_NE(problems.find(plant.expected), std::string::npos) << problems;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayersPlanted,
    ::testing::Values(
        Plant{"display/dialogs.cpp", "#include \"game/startup.h\"\n",
              "display includes \"game/startup.h\""},
        Plant{"base/checked.h", "#include \"platform/files/paths.h\"\n", "base includes"},
        Plant{"state/world_state.h", "#include \"display/devices.h\"\n",
              "of the higher layer display"},
        Plant{"world/collide.cpp", "#include <SDL.h>\n", "SDL <SDL.h> outside"},
        Plant{"party/loop.cpp", "#include \"world/map_files.h\"\n", "cycle: "},
        Plant{"savemend/main.cpp", "#include \"state/globals.h\"\n", "Savemend stands apart"},
        Plant{"scripting/reader.cpp", "#include \"base/errors.h\"\n", "its folder has no layer"}));

}  // namespace
}  // namespace kel
