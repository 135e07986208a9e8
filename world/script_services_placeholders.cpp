// Stand-in for the cut scene until it arrives: it shows one message naming
// itself.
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

void CutScene(int16_t sceneNo) {
  Called("CutScene", {std::to_string(sceneNo)});
  DisplayText("CutScene: scene " + std::to_string(sceneNo));
}

}  // namespace kel
