/*
 * Offers one spell for gold and, on Yes, checks the price, then whether the spell is already
 * known, and only then takes the gold, sets Known and gives the spell a place in SpellList.
 */
#include "party/spell_shop.h"

#include <string>

#include "base/rounding.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "party/spell_list.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

void BuySpellDialog(int16_t spell, std::string_view priceText, double priceValue) {
  Guard g("BuySpell");
  std::string name;
  // A spell number whose name cannot be fetched ends the dialog here, so the unguarded uses of
  // Spells(spell) below run only after this one has worked.
  if (!g.Step([&] { name = Spells(spell).Name.Trimmed(); })) return;
  g.Step([] { KeepScreen(); });
  // The cursor keeps the shape it had when the dialog opened.
  const std::string lines[] = {"Ah! You found " + name + ".", "You know magic is",
                               "illegal, however, I'll", "let you transcribe that",
                               "for " + std::string(priceText) + " gold."};
  const int16_t yes = YesNoBox(g, DrawKeptScreen, [&] {
    for (int n = 0; n < 5; ++n) Need(BackBuffer).DrawText(165, 165 + 15 * n, lines[n]);
  });
  if (!yes) return;
  // Equal gold is enough: a price of 50 passes with Gold 50. The negated form also refuses a price
  // that is NaN.
  if (!(priceValue <= Gold)) {
    g.Step([] { DisplayText(kSpellTooPoorText); });
    return;
  }
  if (Spells(spell).Known == 1) {
    g.Step([] { DisplayText("You already know that spell!"); });
    return;
  }
  g.Step([&] { Gold = RoundTo32(Gold - priceValue); });
  Spells(spell).Known = 1;
  int16_t slot = SpellFreeSlot();
  // With no free place the slot is -1, which must not be used as an index.
  if (slot != -1) SpellList(slot) = spell;
  g.Step([] { DisplayText("You bought a spell."); });
}

}  // namespace kel
