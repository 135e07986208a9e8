// Program-wide state of the music that several layers share: the player,
// the music switch and the map-song table.
//
// MapSongs belongs to start-up (it is read from \music\score.dat once, with
// the random-battle table) and is kept here beside the player that reads it.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ranged_array.h"
#include "base/run_state.h"

namespace kel {

class KelMusic;

inline std::shared_ptr<KelMusic> Music;        // the music player; empty while music is off
inline int16_t MusicOn = 0;                    // 1 on, 0 off; set to 1 at every start
inline RangedArray<int16_t, 0, 499> MapSongs;  // the song slot of each map

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kMusicStateStart{Music, MusicOn, MapSongs};

}  // namespace kel
