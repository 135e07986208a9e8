// Program-wide state set up at start-up that several layers share: the
// camera's place, the party in the world, the options kept with a saved
// game, the journal's remembered screen, the quit flag and the animation
// step, and the random-battle table read once at start.
#pragma once

#include <cstdint>
#include <string>

#include "base/ranged_array.h"
#include "base/run_state.h"

namespace kel {

// --- the camera (world pixels) and the layers drawn ---
inline int16_t CamX = 0;
inline int16_t CamY = 0;
inline int16_t TopLayer = 0;  // 2 under a roof, else 3

// --- the party in the world ---
inline int16_t PlayerX = 0;
inline int16_t PlayerY = 0;
inline int16_t LastGoodX = 0;
inline int16_t LastGoodY = 0;
inline int16_t CurrentChar = 0;

// --- options kept with a saved game ---
inline int16_t Difficulty = 0;
inline int16_t MouseSpeed = 0;

// --- the journal's remembered screen ---
inline int16_t JournalLastEntry = 0;
inline int16_t JournalLastTab = 0;      // True (-1) / False (0)
inline int16_t JournalShowPortals = 0;  // True (-1) / False (0)

// --- the exploration loop ---
inline int16_t QuitFlag = 0;   // True (-1) ends the loop after the pass
inline int16_t AnimFrame = 0;  // 0..3
// The clock reading (TickCount, 64-bit milliseconds) of the last animation step.
inline int64_t LastAnimTick = 0;

// --- per-map tables, filled by GameInit ---
inline RangedArray<int16_t, 0, 499> RandBat;  // random-battle record; below 1 = none

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kStartupStateStart{CamX,
                                         CamY,
                                         TopLayer,
                                         PlayerX,
                                         PlayerY,
                                         LastGoodX,
                                         LastGoodY,
                                         CurrentChar,
                                         Difficulty,
                                         MouseSpeed,
                                         JournalLastEntry,
                                         JournalLastTab,
                                         JournalShowPortals,
                                         QuitFlag,
                                         AnimFrame,
                                         LastAnimTick,
                                         RandBat};

}  // namespace kel
