/*
 * Draws one member's picture, figures and equipment icons onto the back buffer and leaves the flip
 * to the caller. Members are numbered from 1 while the tables read here count from 0, so the
 * drawing routines subtract one. Every text line and icon is a guarded step of its own, so a value
 * that raises costs only its own line or icon. Divisions round down rather than toward zero.
 */
#include "party/stat_display.h"

#include <array>
#include <utility>

#include "base/checked.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

// Integer division rounding toward minus infinity ("rounded down").
int64_t FloorDiv(int64_t a, int64_t b) {
  if (b == 0) Raise(ErrorCode::DivisionByZero);
  int64_t q = a / b;
  // C++ division truncates toward zero, so a remainder with unlike signs means the quotient is one
  // too high: -7 / 2 gives -3 and becomes -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

void Text(int32_t x, int32_t y, const std::string& s) { Need(BackBuffer).DrawText(x, y, s); }

}  // namespace

void CopyStatSheet(int16_t member) {
  if (member < 1 || member > 3) return;
  Need(BackBuffer)
      .BltFast(0, 0, Need(StatSheet[static_cast<size_t>(member - 1)]), Rect{0, 0, 640, 480},
               platform::kBltNoColorKey | platform::kBltWait);
}

int32_t EncQuotient(int16_t encWeight, int16_t strEff) {
  // EncWeight / (StrEff / 4) = 4 EncWeight / StrEff, taken exactly; with a
  // small StrEff the quotient passes 16 bits, so it is kept in 32.
  if (strEff == 0) Raise(ErrorCode::DivisionByZero);
  // EncWeight 50 with StrEff 30 gives 200 / 30 = 6, where dividing StrEff by 4 first would give 50
  // / 7 = 7. Even -32768 over -1 makes only 131072, well inside 32 bits.
  return To32(FloorDiv(4 * static_cast<int64_t>(encWeight), strEff));
}

void StatDisplay(int16_t member) {
  Guard g("StatDisplay");
  const long m = static_cast<long>(member) - 1;
  // `text` is called inside the step, so a lookup or sum that raises is caught there and the next
  // line is still drawn.
  auto line = [&](int32_t x, int32_t y, auto text) { g.Step([&] { Text(x, y, text()); }); };
  auto p = [&]() -> const PartyMember& { return Party(m); };

  line(70, 36, [&] { return p().Name.Str(); });
  line(376, 30, [&] { return "Level: " + BlankLed(p().Level); });
  line(376, 60, [&] { return "HP:  " + BlankLed(p().HP) + "/" + Plain(p().MaxHP); });
  line(376, 75, [&] { return "MP:  " + BlankLed(p().MP) + "/" + Plain(p().MaxMP); });
  line(376, 90, [&] { return "EXP: " + BlankLed(p().EXP); });
  line(376, 105, [&] { return "Gold:" + BlankLed(Gold); });
  line(500, 60, [&] { return "Str: " + BlankLed(p().StrEff) + "/" + Plain(p().Str); });
  line(500, 75, [&] { return "Agl: " + BlankLed(p().AglEff) + "/" + Plain(p().Agl); });
  line(500, 90, [&] { return "Int: " + BlankLed(p().IntEff) + "/" + Plain(p().Int); });
  line(500, 105, [&] { return "Spd: " + BlankLed(p().SpdEff) + "/" + Plain(p().Spd); });
  line(376, 130, [&] { return "Skills: " + BlankLed(Add16(p().SkillRank, 1)); });
  line(376, 145, [&] { return "TP:     " + BlankLed(p().TP); });
  line(500, 130, [&] { return "AL:   " + BlankLed(p().AL); });
  line(500, 145, [&] {
    return "Enc:  " + BlankLed(EncQuotient(p().EncWeight, p().StrEff)) + "/" + Plain(p().EncWeight);
  });
  line(376, 175, [&] {
    const int16_t power = Mul16(Items(Equipment(m).Weapon).Damage, p().StrEff);
    const int64_t per = member == 3 ? 20 : 30;  // the warrior hits harder
    // Weapon damage 5 with StrEff 40 makes 200: 200 / 30 + 1 = 7 for members 1 and 2, 200 / 20 + 1
    // = 11 for member 3.
    return "Damage: " + BlankLed(Add16(FloorDiv(power, per), 1));
  });
  if (member == 2) {
    line(376, 160, [&] {
      // AglEff 120 gives k = 2 and the range 2 - 3; from 0 to 49 k is 0 and a single attack is
      // shown.
      const int64_t k = FloorDiv(p().AglEff, 50);
      return k != 0 ? "Attacks: " + Plain(k) + " - " + Plain(k + 1) : std::string("Attacks: 1");
    });
  }
}

void StatPItems(int16_t member) {
  Guard g("StatPItems");
  const long m = static_cast<long>(member) - 1;
  static constexpr std::array<std::pair<int16_t EquipSet::*, std::pair<int32_t, int32_t>>, 8>
      kPlaces = {{
          {&EquipSet::Helmet, {166, 149}},
          {&EquipSet::Forearms, {258, 182}},
          {&EquipSet::Shield, {291, 274}},
          {&EquipSet::Ring, {258, 366}},
          {&EquipSet::Boots, {166, 399}},
          {&EquipSet::Legs, {74, 366}},
          {&EquipSet::Weapon, {41, 275}},
          {&EquipSet::Torso, {74, 182}},
      }};
  for (const auto& place : kPlaces) {
    // Named copies: a lambda may not capture a structured binding (clang 14).
    const auto slot = place.first;
    const auto at = place.second;
    g.Step([&] {
      const SpriteRect& pic = ObjFrames(Equipment(m).*slot);
      // Sheet counts from 1; a picture naming a sheet other than 1 or 2 leaves its box without an
      // icon.
      if (pic.Sheet < 1 || pic.Sheet > 2) return;
      Need(BackBuffer)
          .BltFast(at.first, at.second, Need(ObjSheet[static_cast<size_t>(pic.Sheet - 1)]),
                   Rect{pic.Left, pic.Top, pic.Right, pic.Bottom},
                   platform::kBltSrcColorKey | platform::kBltWait);
    });
  }
}

}  // namespace kel
