#include "battle/battle_placeholders.h"

#include "display/dialogs.h"

namespace kel {

void BonusScreen() {
  ++BattlePlaceholders.bonusScreen;
  CheckLevelUp();
}
void CheckLevelUp() { ++BattlePlaceholders.checkLevelUp; }
void DeathScreen() { ++BattlePlaceholders.deathScreen; }
int16_t SpellWindow(int16_t, int16_t) {
  ++BattlePlaceholders.spellWindow;
  DisplayText("Spells are not available.");
  return -1;
}
int16_t BattleSpells(int16_t) { return 0; }
int16_t SkillWindow(int16_t, int16_t, int16_t) {
  ++BattlePlaceholders.skillWindow;
  DisplayText("Skills are not available.");
  return 0;
}
int16_t SkillList(int16_t, int16_t) { return 0; }

}  // namespace kel
