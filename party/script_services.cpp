/*
 * Reads a service's operands from the script and then runs its screen. When ServiceScreenStandIn
 * is set, it is called with the service's name and operand texts in place of the screen. The
 * operands are read before that test, so the script position ends up the same either way.
 */
#include "party/script_services.h"

#include <string>
#include <vector>

#include "party/inn.h"
#include "party/shop_screen.h"
#include "party/spell_shop.h"
#include "party/trainer.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

void Shopping(ScriptReader& script) {
  Guard g("Shopping");
  ShopState s;
  int32_t pairs = 0;
  std::vector<std::string> read;
  g.Step([&] { script.Read(ScriptArg1); });
  read.push_back(ScriptArg1.text);
  g.Step([&] { s.kind = ScriptArg1.I16(); });
  g.Step([&] { script.Read(ScriptArg1); });
  read.push_back(ScriptArg1.text);
  g.Step([&] { pairs = ScriptArg1.I32(); });
  auto stockFrom = [&](ScriptField& field) {
    g.Step([&] { script.Read(field); });
    read.push_back(field.text);
    int16_t item = 0;
    // Reading and converting are separate steps: a field that is no valid number is not stocked,
    // but the script has still moved past it.
    if (g.Step([&] { item = field.I16(); })) ShopAddStock(g, s, item);
  };
  // An unreadable count leaves `pairs` at 0 and reads no items; the Exhausted test ends the loop
  // when the count is larger than the script.
  for (int32_t i = 0; i < pairs && !script.Exhausted(); ++i) {
    stockFrom(ScriptArg1);
    stockFrom(ScriptArg2);
  }
  if (ServiceScreenStandIn) return ServiceScreenStandIn("Shopping", read);
  ShopScreen(s);
}

void Inn(ScriptReader& script) {
  Guard g("Inn");
  g.Step([&] { script.Read(ScriptToken); });
  if (ServiceScreenStandIn) return ServiceScreenStandIn("Inn", {ScriptToken.text});
  InnDialog(ScriptToken.text, ScriptToken.value);
}

void BuySpell(ScriptReader& script) {
  Guard g("BuySpell");
  g.Step([&] { script.Read(ScriptArg1); });
  g.Step([&] { script.Read(ScriptArg2); });
  if (ServiceScreenStandIn)
    return ServiceScreenStandIn("BuySpell", {ScriptArg1.text, ScriptArg2.text});
  int16_t spell = -1;
  // Without a valid spell number there is nothing to offer, so no dialog opens.
  if (!g.Step([&] { spell = ScriptArg1.I16(); })) return;
  BuySpellDialog(spell, ScriptArg2.text, ScriptArg2.value);
}

void TrainSkill(int16_t kind, int16_t price) {
  if (ServiceScreenStandIn) {
    return ServiceScreenStandIn("TrainSkill", {std::to_string(kind), std::to_string(price)});
  }
  TrainerService(kind, price, ScriptArg2.text);
}

}  // namespace kel
