/*
 * Takes the operands of the shop, inn and spell offers off the script and passes them to the
 * screens behind ServiceScreensService, which PartyScreens implements by forwarding to the
 * dialogs. Operands travel through shared script variables, so a later read overwrites an earlier
 * one and each value must be used or copied before that.
 */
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
    // A field that does not convert adds no stock, but it has been read, so the pairs after it
    // stay aligned.
    if (g.Step([&] { item = field.I16(); })) ShopAddStock(g, s, item);
  };
  // Exhausted ends the loop when the count promises more pairs than the script holds; a zero or
  // negative count opens the shop without stock.
  for (int32_t i = 0; i < pairs && !script.Exhausted(); ++i) {
    stockFrom(ScriptArg1);
    stockFrom(ScriptArg2);
  }
  ServiceScreensService->Shop(s);
}

void Inn(ScriptReader& script) {
  Guard g("Inn");
  g.Step([&] { script.Read(ScriptToken); });
  ServiceScreensService->Inn(ScriptToken);
}

void BuySpell(ScriptReader& script) {
  Guard g("BuySpell");
  g.Step([&] { script.Read(ScriptArg1); });
  g.Step([&] { script.Read(ScriptArg2); });
  int16_t spell = -1;
  // Tested after both reads, so a bad spell number cancels the offer with the price already
  // consumed from the script.
  if (!g.Step([&] { spell = ScriptArg1.I16(); })) return;
  ServiceScreensService->BuySpell(spell, ScriptArg2);
}

void TrainSkill(int16_t kind, int16_t price) {
  ServiceScreensService->Train(kind, price, ScriptArg2.text);
}

ServiceScreens& PartyScreens() {
  // The screens keep nothing between calls: one for the whole program.
  class Screens final : public ServiceScreens {
   public:
    void Shop(ShopState& shop) override { ShopScreen(shop); }
    void Inn(const ScriptField& price) override { InnDialog(price.text, price.value); }
    void BuySpell(int16_t spell, const ScriptField& price) override {
      BuySpellDialog(spell, price.text, price.value);
    }
    void Train(int16_t kind, int16_t price, std::string_view priceText) override {
      TrainerService(kind, price, priceText);
    }
  };
  static Screens screens;
  return screens;
}

}  // namespace kel
