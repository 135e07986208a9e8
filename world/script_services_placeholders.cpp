// Stand-ins for the shop, inn, spell shop, trainer and cut scene
// until their screens arrive. Each consumes exactly the operands the real
// service reads from the script stream, so the entry around it stays in
// step, and shows one message naming itself.
#include <string>

#include "display/dialogs.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/script_services.h"
#include "world/script_services_placeholders.h"

namespace kel {

namespace {

void Called(std::string name, std::vector<std::string> operands) {
  ServicePlaceholders.calls.push_back({std::move(name), std::move(operands)});
}

}  // namespace

void Shopping(ScriptReader& script) {
  Guard g("Shopping");
  std::vector<std::string> ops;
  int32_t pairs = 0;
  std::string kind;
  g.Step([&] { script.Read(ScriptArg1); });
  kind = ScriptArg1.text;
  ops.push_back(kind);
  g.Step([&] { script.Read(ScriptArg1); });
  ops.push_back(ScriptArg1.text);
  g.Step([&] { pairs = ScriptArg1.I32(); });
  for (int32_t i = 0; i < pairs && !script.Exhausted(); ++i) {
    g.Step([&] { script.Read(ScriptArg1); });
    g.Step([&] { script.Read(ScriptArg2); });
    ops.push_back(ScriptArg1.text);
    ops.push_back(ScriptArg2.text);
  }
  Called("Shopping", ops);
  DisplayText("Shopping: kind " + kind + ", " + std::to_string(pairs > 0 ? int64_t{pairs} * 2 : 0) + " items");
}

void Inn(ScriptReader& script) {
  Guard g("Inn");
  g.Step([&] { script.Read(ScriptToken); });
  Called("Inn", {ScriptToken.text});
  DisplayText("Inn: a rest for " + ScriptToken.text + " gold");
}

void BuySpell(ScriptReader& script) {
  Guard g("BuySpell");
  g.Step([&] { script.Read(ScriptArg1); });
  g.Step([&] { script.Read(ScriptArg2); });
  Called("BuySpell", {ScriptArg1.text, ScriptArg2.text});
  DisplayText("BuySpell: spell " + ScriptArg1.text + " for " + ScriptArg2.text + " gold");
}

void TrainSkill(int16_t kind, int16_t price) {
  Called("TrainSkill", {std::to_string(kind), std::to_string(price)});
  // The trainer's greeting quotes the price as the script wrote it.
  DisplayText("TrainSkill: kind " + std::to_string(kind) + " for " + ScriptArg2.text + " gold");
}

void CutScene(int16_t sceneNo) {
  Called("CutScene", {std::to_string(sceneNo)});
  DisplayText("CutScene: scene " + std::to_string(sceneNo));
}

}  // namespace kel
