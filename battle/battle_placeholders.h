// Stand-ins for the battle's skills,
// which later work provides. Each does the narrowest harmless thing and is
// replaced, not grown, when its real procedure arrives.
#pragma once

#include <cstdint>

namespace kel {

// What the stand-ins were asked to do, for the tests.
struct BattlePlaceholderCalls {
  int skillWindow = 0;
};
inline BattlePlaceholderCalls BattlePlaceholders;

// The skill window: says "not available" and cancels (0).
int16_t SkillWindow(int16_t x, int16_t y, int16_t member);
int16_t SkillList(int16_t member, int16_t skill);

}  // namespace kel
