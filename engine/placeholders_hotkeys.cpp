/*
 * The calls here open no screen and change no game data, and those with a result return 0.
 */
#include "engine/placeholders_hotkeys.h"

namespace kel {

int16_t CheckQuit() { return 0; }
// Clearing StatAgain ends a caller's repeat-while-1 loop.
void StatScreen(int16_t) { StatAgain = 0; }
void JournalMainOnce() {}
void SpellListMainOnce() {}
void GameMenu() {}
void OutsideSpells() {}
int16_t SaveGame(int16_t) { return 0; }
int16_t LoadGame(int16_t) { return 0; }
void FixSpellList() {}
void CheckBattle(int16_t, int32_t) {}
void NPCScript(int16_t, int16_t) {}
void ObjectScript(int16_t, int16_t) {}
void MusicChangeSong(int16_t) {}
void MusicRelease() {}
void MusicCreate() {}
void WriteSpellListFile(std::string_view) {}

}  // namespace kel
