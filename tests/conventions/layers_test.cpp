// The layers of the source tree: every folder of the program is one layer
// with its own rank, and a file may include only headers of its own folder
// or of a lower rank. The subsystems are ranked too (music < party < battle
// < world < menus < game), so no two of them can include each other. Each
// folder's library links exactly the libraries of the folders its files
// include. SDL is included only by the players' backend and Savemend's
// window. docs/ARCHITECTURE.md draws the same picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_program_dir.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The rank and the library of each folder, lowest first. A folder added to
// the program gets its line here (and in docs/ARCHITECTURE.md).
struct Layer {
  int rank = 0;
  std::string library;  // the CMake library its CMakeLists.txt makes
};
const std::map<std::string, Layer>& Layers() {
  static const std::map<std::string, Layer> layers{
      {"base", {0, "kel_base"}},                  // conventions without I/O
      {"platform/files", {1, "kel_files"}},       // the file layer: paths, files, the guard
      {"formats", {2, "kel_formats"}},            // the file formats shared with Savemend
      {"platform", {3, "kel_platform"}},          // surfaces, fonts, display, headless backend
      {"platform/audio", {4, "kel_audio"}},       // the audio layer
      {"platform/sdl", {4, "kel_platform_sdl"}},  // the players' backend
      {"state", {5, "kel_state"}},                // program-wide state
      {"display", {6, "kel_display"}},            // display services every screen uses
      {"music", {7, "kel_music"}},                // the subsystems, lowest first
      {"party", {8, "kel_party"}},
      {"battle", {9, "kel_battle"}},
      {"world", {10, "kel_world"}},
      {"menus", {11, "kel_menus"}},
      {"game", {12, "kel_game"}},  // start-up and the exploration loop
      {"tools/session_runner", {13, "kel_session_lib"}},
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

// The program's source files under `root` (relative, '/'-separated), with
// the layer folder of each; a file in no layer's folder has none.
std::vector<std::pair<std::string, std::optional<std::string>>> SourcesOf(const fs::path& root) {
  std::vector<std::pair<std::string, std::optional<std::string>>> out;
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
    if (IsSource(it->path())) out.emplace_back(rel, FolderOf(rel));
  }
  return out;
}

// Every problem of the includes of the tree under `root`, one line each;
// empty when the layers hold.
std::vector<std::string> LayerProblems(const fs::path& root) {
  std::vector<std::string> problems;
  for (const auto& [rel, from] : SourcesOf(root)) {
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
      const int a = Layers().at(*from).rank, b = Layers().at(*to).rank;
      if (b > a) {
        problems.push_back(where + *from + " includes \"" + inc.target + "\" of the higher layer " +
                           *to);
      } else if (b == a) {
        problems.push_back(where + *from + " includes \"" + inc.target +
                           "\" of the layer beside it, " + *to);
      }
    }
  }
  return problems;
}

// The library of a layer folder (Savemend's included).
std::string LibraryOf(const std::string& folder) {
  return folder == "savemend" ? "savemend_lib" : Layers().at(folder).library;
}

// Every library that a folder's CMakeLists.txt links (its targets'
// target_link_libraries together), its own left out.
std::set<std::string> LinkedBy(const fs::path& root, const std::string& folder) {
  std::set<std::string> known{"savemend_lib"};
  for (const auto& [f, layer] : Layers()) known.insert(layer.library);
  std::ifstream in(root / folder / "CMakeLists.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  static const std::regex kLink(R"(target_link_libraries\s*\(([^)]*)\))");
  static const std::regex kWord(R"([A-Za-z_][\w:]*)");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kLink);
       it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1];
    for (auto w = std::sregex_iterator(list.begin(), list.end(), kWord);
         w != std::sregex_iterator(); ++w) {
      if (known.contains(w->str()) && w->str() != LibraryOf(folder)) out.insert(w->str());
    }
  }
  return out;
}

// Every folder whose library links another than those of the folders its
// files include, or misses one of them; one line each.
std::vector<std::string> LinkProblems(const fs::path& root) {
  std::map<std::string, std::set<std::string>> included;  // folder -> libraries
  for (const auto& [rel, from] : SourcesOf(root)) {
    if (!from) continue;
    std::set<std::string>& libs = included[*from];
    for (const Include& inc : IncludesOf(root, rel)) {
      if (inc.system || inc.target.find('/') == std::string::npos) continue;
      const std::optional<std::string> to = FolderOf(inc.target);
      if (to && *to != *from) libs.insert(LibraryOf(*to));
    }
  }
  std::vector<std::string> problems;
  for (const auto& [folder, libs] : included) {
    if (!fs::exists(root / folder / "CMakeLists.txt")) continue;
    const std::set<std::string> linked = LinkedBy(root, folder);
    for (const std::string& l : linked) {
      if (!libs.contains(l)) {
        problems.push_back(folder + "/CMakeLists.txt links " + l + ", but no file of " + folder +
                           " includes its headers");
      }
    }
    for (const std::string& l : libs) {
      if (!linked.contains(l)) {
        problems.push_back(folder + "/CMakeLists.txt does not link " + l + ", which " + folder +
                           " includes");
      }
    }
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

TEST(Layers, EachLibraryLinksWhatItsFolderIncludes) {
  const std::vector<std::string> problems = LinkProblems(KEL_SOURCE_DIR);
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
        Plant{"party/loop.cpp", "#include \"world/map_files.h\"\n",
              "party includes \"world/map_files.h\" of the higher layer world"},
        Plant{"party/fight.cpp", "#include \"battle/battle.h\"\n",
              "party includes \"battle/battle.h\" of the higher layer battle"},
        Plant{"music/player.cpp", "#include \"party/party_files.h\"\n",
              "music includes \"party/party_files.h\" of the higher layer party"},
        Plant{"battle/script.cpp", "#include \"world/map_files.h\"\n",
              "battle includes \"world/map_files.h\" of the higher layer world"},
        Plant{"world/save.cpp", "#include \"menus/save_game.h\"\n",
              "world includes \"menus/save_game.h\" of the higher layer menus"},
        Plant{"menus/loop.cpp", "#include \"game/startup.h\"\n",
              "menus includes \"game/startup.h\" of the higher layer game"},
        Plant{"platform/audio/out.cpp", "#include \"platform/sdl/sdl_backend.h\"\n",
              "of the layer beside it, platform/sdl"},
        Plant{"savemend/main.cpp", "#include \"state/globals.h\"\n", "Savemend stands apart"},
        Plant{"scripting/reader.cpp", "#include \"base/errors.h\"\n", "its folder has no layer"}));

// The link check on small trees: battle/ includes display/ and base/, and
// its CMakeLists.txt is replaced by one that links too much or too little.
struct LinkPlant {
  const char* cmake;     // battle/CMakeLists.txt
  const char* expected;  // a part of the problem line
};

class LinksPlanted : public ::testing::TestWithParam<LinkPlant> {};

TEST_P(LinksPlanted, IsReported) {
  test::TempProgramDir tree;
  tree.Write("base/errors.h", "#pragma once\n");
  tree.Write("base/CMakeLists.txt", "add_library(kel_base STATIC errors.cpp)\n");
  tree.Write("display/devices.h", "#include \"base/errors.h\"\n");
  tree.Write("display/CMakeLists.txt", "target_link_libraries(kel_display PUBLIC kel_base)\n");
  tree.Write("battle/battle.cpp", "#include \"display/devices.h\"\n#include \"base/errors.h\"\n");
  tree.Write("battle/CMakeLists.txt",
             "add_library(kel_battle STATIC battle.cpp)\n"
             "target_link_libraries(kel_battle PUBLIC\n  kel_display kel_base)\n");
  ASSERT_TRUE(LinkProblems(tree.path()).empty()) << Joined(LinkProblems(tree.path()));

  tree.Write("battle/CMakeLists.txt", GetParam().cmake);
  const std::string problems = Joined(LinkProblems(tree.path()));
  EXPECT_NE(problems.find(GetParam().expected), std::string::npos) << problems;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LinksPlanted,
    ::testing::Values(
        LinkPlant{"target_link_libraries(kel_battle PUBLIC kel_display kel_party kel_base)\n",
                  "battle/CMakeLists.txt links kel_party, but no file of battle includes"},
        LinkPlant{"target_link_libraries(kel_battle PUBLIC kel_display)\n",
                  "battle/CMakeLists.txt does not link kel_base, which battle includes"},
        LinkPlant{"add_library(kel_battle STATIC battle.cpp)\n",
                  "battle/CMakeLists.txt does not link kel_display"}));

}  // namespace
}  // namespace kel
