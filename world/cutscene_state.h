// The cut scenes' own state: the actor record and the scene song. Only the
// world reads and writes it.
// A scene's own running state (its actors, the camera aim, the glide
// counts) lives only for one CutScene call and is not kept here.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"
#include "base/run_state.h"

namespace kel {

// One actor of a cut scene: a figure from the character sheets.
struct CutActor {
  int16_t Sprite = 0;  // first frame (south, step 0), 1-based in CharFrames; 0 = no actor
  int16_t Facing = 0;  // 0 south, 4 east, 8 north, 12 west
  int16_t X = 0;       // world position of the top-left pixel
  int16_t Y = 0;
  int16_t Frame = 0;    // walking frame 0..3
  int16_t TargetX = 0;  // where the walk ends
  int16_t TargetY = 0;
  int16_t Step = 0;  // pixels per move while walking
  bool operator==(const CutActor&) const = default;
};

constexpr int kCutActors = 20;
using CutActors = RangedArray<CutActor, 0, kCutActors - 1>;

// The scene song: \music\CutScene<n>.it in song slot 5; 0 = none. Set to 0
// when a scene starts; keeps the last scene's number afterwards.
inline int16_t CutSong = 0;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kCutsceneStateStart{CutSong};

}  // namespace kel
