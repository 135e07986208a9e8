// Stand-ins for procedures that later work provides: maps and collision,
// NPC movement, the party files and records, the item catalogue, saved
// games, the music player, the walking and hot keys of the exploration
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

// --- the party (records, files, item catalogue) ---
void PlayerLoad(std::string_view relPath);
void PartyItemLoad(std::string_view relPath);
void StatsLoad(std::string_view relPath);
void SpellsLoad(std::string_view relPath);
void ItemLoad(std::string_view relPath);
// The members' 20-character names (blank-padded), gold and the spell
// order, kept here until the party records exist.
std::string MemberName(int16_t member);
void SetMemberName(int16_t member, std::string_view name);
void SetGold(int32_t gold);
int32_t GoldValue();
void SetSpellList(int16_t index, int16_t spell);
int16_t SpellListValue(int16_t index);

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
