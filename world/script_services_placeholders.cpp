// Stand-ins for the fight and the cut scene until their screens arrive.
// Each shows one message naming itself.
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

void BattleScript(int16_t record) {
  PartyDied = 0;
  int16_t outcome = ServicePlaceholders.battleOutcome;
  Called("BattleScript", {std::to_string(record), std::to_string(outcome)});
  const char* how = outcome == 2 ? "lost" : outcome == 3 ? "fled" : "won";
  DisplayText("BattleScript: record " + std::to_string(record) + ", " + how);
  if (outcome == 2) PartyDied = 1;
}

void CutScene(int16_t sceneNo) {
  Called("CutScene", {std::to_string(sceneNo)});
  DisplayText("CutScene: scene " + std::to_string(sceneNo));
}

}  // namespace kel
