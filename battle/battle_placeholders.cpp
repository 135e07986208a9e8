/*
 * Answers both skill calls with 0, so no skill is ever chosen or carried out.
 */
#include "battle/battle_placeholders.h"

#include "display/dialogs.h"

namespace kel {

int16_t SkillWindow(int16_t, int16_t, int16_t) {
  ++BattlePlaceholders.skillWindow;
  DisplayText("Skills are not available.");
  return 0;
}
int16_t SkillList(int16_t, int16_t) { return 0; }

}  // namespace kel
