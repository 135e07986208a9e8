// Program-wide picture surfaces and sprite-rectangle tables (loaded once at
// start-up, reloaded after the display comes back).
#pragma once

#include <array>

#include "base/ranged_array.h"
#include "base/run_state.h"
#include "platform/surface.h"
#include "state/types.h"

namespace kel {

using platform::SurfacePtr;

inline std::array<SurfacePtr, 8> TileSheet;    // TileSheet1 .. TileSheet8 at [0..7]
inline std::array<SurfacePtr, 4> CharSheet;    // CharSheet1 .. CharSheet4
inline std::array<SurfacePtr, 4> BattleSheet;  // BattleSheet1 .. BattleSheet4
inline std::array<SurfacePtr, 2> ObjSheet;     // ObjSheet1, ObjSheet2
inline std::array<SurfacePtr, 3> StatSheet;    // StatSheet1 .. StatSheet3
inline SurfacePtr ExtrasSheet;
inline SurfacePtr BorderSheet;
inline SurfacePtr WindowSheet;

inline RangedArray<SpriteRect, 0, 3000> Tiles;
inline RangedArray<SpriteRect, 0, 1183> CharFrames;
inline RangedArray<SpriteRect, 0, 599> ObjFrames;
inline RangedArray<SpriteRect, 0, 119> BattleFrames;
inline RangedArray<SpriteRect, 0, 8> StatusIcons;
inline RangedArray<SpriteRect, 0, 10> WinRects;
inline RangedArray<SpriteRect, 0, 10> ExtraRects;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kGfxStateStart{TileSheet,   CharSheet,    BattleSheet, ObjSheet, StatSheet,
                                     ExtrasSheet, BorderSheet,  WindowSheet, Tiles,    CharFrames,
                                     ObjFrames,   BattleFrames, StatusIcons, WinRects, ExtraRects};

}  // namespace kel
