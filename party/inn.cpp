#include "party/inn.h"

#include <string>

#include "base/rounding.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "party/calc_stats.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

void InnDialog(std::string_view priceText, double priceValue) {
  Guard g("Inn");
  g.Step([] { KeepScreen(); });
  CursorNo = 7;
  const std::string sentence = "Take a rest for " + std::string(priceText) + " gold?";
  // The box answers after the release; taking the gold after it shows no
  // difference, since nothing draws the gold during the wait.
  if (!YesNoBox(g, DrawKeptScreen, [&] { Need(BackBuffer).DrawText(165, 165, sentence); })) return;
  if (priceValue <= Gold) {
    g.Step([&] { Gold = RoundTo32(Gold - priceValue); });
    g.Step([] { RestParty(); });
  } else {
    g.Step([] { DisplayText(kTooPoorText); });
  }
}

}  // namespace kel
