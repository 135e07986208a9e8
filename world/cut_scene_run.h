// The interpreter of one scene's commands, with the scene's running state.
// CutScene (world/cut_scene.h) wraps it in the steps around a scene.
#pragma once

#include <cstdint>

#include "platform/files/script_reader.h"
#include "world/cutscene_state.h"

namespace kel {

// What one CutScene call holds while the scene runs.
struct SceneState {
  CutActors actors{};
  int16_t aimX = 0;  // the camera aim, a world point
  int16_t aimY = 0;
  int16_t camStep = 0;
  double glideX = 0;  // drawn frames the glide still needs, per axis
  double glideY = 0;
  int32_t passes = 0;        // passes of command 10 since the last drawn frame
  int64_t lastWalkTick = 0;  // clock (64-bit ms) at the last walking-frame step
};

// Runs commands from `in` until a "*" or the end of the file (taken as the
// scene's end). Every command is a guarded step under "CutScene".
void RunSceneCommands(ScriptReader& in, SceneState& s);

// Command 10: moves the walking actors on every pass and draws every
// GameSpeed-th pass until no actor moves and both glide counts are below
// -1 (or at -1); then draws the closing frame. Returns the passes made.
int64_t RunWalksAndGlide(SceneState& s);

// A frame drawn by a command: PanCamera to the aim, CutRender shown.
void SceneFrame(const SceneState& s);

}  // namespace kel
