#include "party/script_services.h"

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
  g.Step([&] { script.Read(ScriptArg1); });
  g.Step([&] { s.kind = ScriptArg1.I16(); });
  g.Step([&] { script.Read(ScriptArg1); });
  g.Step([&] { pairs = ScriptArg1.I32(); });
  auto stockFrom = [&](ScriptField& field) {
    g.Step([&] { script.Read(field); });
    int16_t item = 0;
    if (g.Step([&] { item = field.I16(); })) ShopAddStock(g, s, item);
  };
  for (int32_t i = 0; i < pairs && !script.Exhausted(); ++i) {
    stockFrom(ScriptArg1);
    stockFrom(ScriptArg2);
  }
  ShopScreen(s);
}

void Inn(ScriptReader& script) {
  Guard g("Inn");
  g.Step([&] { script.Read(ScriptToken); });
  InnDialog(ScriptToken.text, ScriptToken.value);
}

void BuySpell(ScriptReader& script) {
  Guard g("BuySpell");
  g.Step([&] { script.Read(ScriptArg1); });
  g.Step([&] { script.Read(ScriptArg2); });
  int16_t spell = -1;
  if (!g.Step([&] { spell = ScriptArg1.I16(); })) return;
  BuySpellDialog(spell, ScriptArg2.text, ScriptArg2.value);
}

void TrainSkill(int16_t kind, int16_t price) { TrainerService(kind, price, ScriptArg2.text); }

}  // namespace kel
