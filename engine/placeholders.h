// Stand-ins for procedures that later work provides: maps and collision,
// NPC movement, saved games, the music player, the walking and hot keys of the exploration
// loop and the world view. Each is the narrowest thing that lets start-up,
// the title screen and the exploration loop run; each is replaced, not
// grown, when its real procedure arrives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

// --- world (maps, collision, NPCs) ---
void MapLoad(int16_t N);                                     // loads nothing
int16_t IsNextScreen(int16_t X, int16_t Y);                  // False: no map edges yet
int16_t Collide(int16_t X, int16_t Y, int16_t A, int16_t B); // False: nothing blocks
void NPCLogic();                                             // no NPCs move

// --- saved games ---
int16_t LoadGame(int16_t slot);  // 0: as if the slot menu were cancelled

// --- music ---
void AudioSetConfig(int32_t option, int32_t value);  // the mixer's settings
void MusicInit();
void MusicDone();
void MusicCheckState();  // the music player's CheckState
void FreeThemeStream();  // stops and frees the title theme

// --- the exploration loop's walking, hot keys and world view ---
void WalkZonesInit();    // fills the walking-zone table
void MainLogic();        // only the Q key: "Exit?" and the quit flag
void PanCamera(int16_t X, int16_t Y, int16_t StepX, int16_t StepY);
void CameraLogic();
void RenderIn();         // every GameSpeed-th pass: clear, cursor, border, flip

}  // namespace kel
