// The program's spine: the window's load step, Main, GameInit and the
// title screen with the new-game introduction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ranged_array.h"

namespace kel {

constexpr const char* kProgramName = "Kelgame";

// Runs the program from its window's load step to its end on the current
// backend and program folder; returns the exit code. "End at once" anywhere
// (ProgramEnd) lands here.
int RunProgram();

// The load step: error log, seeding, audio start, the new-game defaults,
// Main, and the release of the audio device.
void FormLoad();
// Copies the world templates into the working folder, runs GameInit and
// the exploration loop, then shuts down.
void Main();
// The engine's tables, the devices, the pictures and the title screen.
void GameInit();
// The title screen: returns with a new or loaded game, or ends the program.
void StartUp();
// One pass of the exploration loop.
void ExplorationPass();

// The title screen's choice under the cursor: 1 new game, 2 load, 3 quit,
// 0 none.
int16_t TitleChoiceAt(int16_t x, int16_t y);

// Reads fields 0..499 of a per-map table into `table`, each field one
// guarded step under `procName`.
void ReadMapTable(std::string_view procName, std::string_view relPath,
                  RangedArray<int16_t, 0, 499>& table);
// The first text field of \version.txt, or empty.
std::string ReadVersionLabel();

// The story page under its heading: 28 lines, the last ending in
// "<click to continue>".
extern const std::array<const char*, 28> kStoryLines;

struct NamePrompt {
  int16_t y;
  const char* prompt;
  const char* defaultName;
};
extern const std::array<NamePrompt, 3> kNamePrompts;

}  // namespace kel
