// Program-wide state set up at start-up: the new-game defaults, the view
// geometry and camera, the exploration loop's timers and quit flag, and the
// two per-map tables read once at start.
#pragma once

#include <cstdint>
#include <string>

#include "base/ranged_array.h"
#include "base/run_state.h"

namespace kel {

// --- sound ---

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
inline int16_t KeyWalkSpeed = 0;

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
// Clock readings (TickCount, 64-bit milliseconds) of the last step of each timer.
inline int64_t LastAnimTick = 0;
inline int64_t LastNPCTick = 0;
inline int64_t LastFPSTick = 0;

// --- per-map tables, filled by GameInit ---
inline RangedArray<int16_t, 0, 499> RandBat;  // random-battle record; below 1 = none

// --- preferences ---
inline int16_t PrefsSpare = 0;  // second word of the preferences file

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kStartupStateStart{CamX,           CamY,
                                         TopLayer,       PlayerX,
                                         PlayerY,        LastGoodX,
                                         LastGoodY,      CurrentChar,
                                         KeyWalkSpeed,   Difficulty,
                                         MouseSpeed,     JournalLastEntry,
                                         JournalLastTab, JournalShowPortals,
                                         QuitFlag,       AnimFrame,
                                         LastAnimTick,   LastNPCTick,
                                         LastFPSTick,    RandBat,
                                         PrefsSpare};

}  // namespace kel
