// Stand-ins for the battle's rewards, death screen, spells and skills,
// which later work provides. Each does the narrowest harmless thing and is
// replaced, not grown, when its real procedure arrives.
#pragma once

#include <cstdint>

#include "base/run_state.h"

namespace kel {

// What the stand-ins were asked to do, for the tests.
struct BattlePlaceholderCalls {
  int bonusScreen = 0, deathScreen = 0, checkLevelUp = 0, spellWindow = 0, skillWindow = 0;
};
inline BattlePlaceholderCalls BattlePlaceholders;
inline const RunStart kBattlePlaceholdersStart{BattlePlaceholders};

// The victory screen: gives nothing yet.
void BonusScreen();
void CheckLevelUp();
// The death screen: returns at once, the party as it was before the fight.
void DeathScreen();
// The spell and skill windows: say "not available" and cancel (-1, 0).
int16_t SpellWindow(int16_t x, int16_t y);
int16_t BattleSpells(int16_t spell);
int16_t SkillWindow(int16_t x, int16_t y, int16_t member);
int16_t SkillList(int16_t member, int16_t skill);

}  // namespace kel
