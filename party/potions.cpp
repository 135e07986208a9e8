/*
 * Picks a potion's effect by its name and changes the member's record through checked 16-bit sums.
 * Every change is its own guard step, so one that fails does not hold back the others. Members
 * count from 1 here and from 0 in Party.
 */
#include "party/potions.h"

#include "base/checked.h"
#include "platform/files/guard.h"
#include "state/party_state.h"

namespace kel {

namespace {

int16_t FloorDiv16(int16_t a, int16_t b) {
  int16_t q = Div16(a, b);
  // Lowers the truncated quotient when there is a remainder and the signs differ: -7 / 2 goes from
  // -3 to -4, while 7 / 2 stays 3.
  if (a % b != 0 && (a < 0) != (b < 0)) q = Sub16(q, 1);
  return q;
}

}  // namespace

void UsePotion(int16_t member, std::string_view potionName) {
  Guard g("UsePotion");
  const long m = static_cast<long>(member) - 1;
  // Each addition is a step of its own: an overflow skips only that one.
  auto add = [&](int16_t PartyMember::*field, auto amount) {
    // `amount` is called inside the step, so a failure while working it out is caught along with
    // the sum.
    g.Step([&] { Party(m).*field = Add16(Party(m).*field, amount()); });
  };
  auto one = [] { return int16_t{1}; };
  auto two = [] { return int16_t{2}; };
  auto capHP = [&] {
    g.Step([&] {
      if (Party(m).HP > Party(m).MaxHP) Party(m).HP = Party(m).MaxHP;
    });
  };

  if (potionName == "Health Elixir") {
    if (g.Test([&] { return Party(m).HP >= 1; })) {
      add(&PartyMember::HP, [&] { return FloorDiv16(Party(m).MaxHP, 2); });
      capHP();
    }
  } else if (potionName == "Magic Elixir") {
    if (g.Test([&] { return member == 1 && Party(m).HP >= 1; })) {
      int16_t k = 0;
      g.Step([&] { k = FloorDiv16(Party(m).MaxMP, 4); });
      // A quarter of MaxMP but at least 50: MaxMP 120 gives 50, not 30, and MaxMP 400 gives 100.
      // The next step cuts any excess over MaxMP.
      add(&PartyMember::MP, [&] { return k <= 50 ? int16_t{50} : k; });
      g.Step([&] {
        if (Party(m).MP > Party(m).MaxMP) Party(m).MP = Party(m).MaxMP;
      });
    }
  } else if (potionName == "Life Elixir") {
    if (g.Test([&] { return Party(m).HP <= 0; })) g.Step([&] { Party(m).HP = 1; });
  } else if (potionName == "Strength Up") {
    add(&PartyMember::Str, one);
    add(&PartyMember::StrEff, one);
    add(&PartyMember::MaxHP, two);
    // HP rises with MaxHP, so the distance between them stays the same and no cap is needed.
    add(&PartyMember::HP, two);
  } else if (potionName == "Agility Up") {
    add(&PartyMember::Agl, one);
    add(&PartyMember::AglEff, one);
  } else if (potionName == "Intelligence Up") {
    add(&PartyMember::Int, one);
    add(&PartyMember::IntEff, one);
    if (member == 1) {  // only the mage draws magic points from intelligence
      add(&PartyMember::MaxMP, two);
      add(&PartyMember::MP, two);
    }
  } else if (potionName == "Speed Up") {
    add(&PartyMember::Spd, one);
    add(&PartyMember::SpdEff, one);
  }
}

}  // namespace kel
