#include "party/calc_stats.h"

#include "base/checked.h"
#include "platform/files/guard.h"
#include "state/party_state.h"

namespace kel {

void CalcStats(int16_t member) {
  Guard g("CalcStats");
  const long m = static_cast<long>(member) - 1;

  // One sum: the base value, then the eight slots in type order, each
  // addition a step of its own so that an overflow or a bad item number
  // skips only that slot. The total is kept in 16 bits.
  auto sum = [&](auto base, int16_t Item::*mod) {
    int16_t total = 0;
    g.Step([&] { total = base(); });
    for (auto slot : kEquipTypeOrder) {
      g.Step([&] { total = Add16(total, Items(Equipment(m).*slot).*mod); });
    }
    return total;
  };
  auto store = [&](int16_t PartyMember::*field, int16_t value) {
    g.Step([&] { Party(m).*field = value; });
  };
  auto none = [] { return int16_t{0}; };

  store(&PartyMember::AglEff, sum([&] { return Party(m).Agl; }, &Item::AglMod));
  store(&PartyMember::AL, sum(none, &Item::Defense));
  store(&PartyMember::EncWeight, sum(none, &Item::Encumb));
  store(&PartyMember::MaxHP, sum([&] { return Mul16(2, Party(m).Str); }, &Item::HPMod));
  store(&PartyMember::IntEff, sum([&] { return Party(m).Int; }, &Item::IntMod));
  // Only the mage draws magic points from intelligence.
  store(&PartyMember::MaxMP,
        sum([&] { return member == 1 ? Mul16(2, Party(m).Int) : int16_t{0}; }, &Item::MPMod));
  store(&PartyMember::SpdEff, sum([&] { return Party(m).Spd; }, &Item::SpdMod));
  store(&PartyMember::StrEff, sum([&] { return Party(m).Str; }, &Item::StrMod));

  auto atLeast = [&](int16_t PartyMember::*field, int16_t floor) {
    g.Step([&] {
      if (Party(m).*field < floor) Party(m).*field = floor;
    });
  };
  atLeast(&PartyMember::AglEff, 0);
  atLeast(&PartyMember::EncWeight, 0);
  atLeast(&PartyMember::StrEff, 0);
  atLeast(&PartyMember::IntEff, 0);
  atLeast(&PartyMember::SpdEff, 0);
  atLeast(&PartyMember::MaxMP, 0);
  atLeast(&PartyMember::MaxHP, 1);
  g.Step([&] {
    if (Party(m).HP > Party(m).MaxHP) Party(m).HP = Party(m).MaxHP;
  });
}

void RestParty() {
  Guard g("RestParty");
  for (int m = 0; m < 3; ++m) {
    g.Step([&] { Party(m).HP = Party(m).MaxHP; });
    if (m == 0) g.Step([&] { Party(m).MP = Party(m).MaxMP; });
  }
}

}  // namespace kel
