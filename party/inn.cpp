/*
 * Offers the party a paid rest: on yes the price is compared with Gold, then either the gold is
 * taken and RestParty runs, or kTooPoorText is shown.
 */
#include "party/inn.h"

#include <string>

#include "base/rounding.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "party/calc_stats.h"
#include "party/yes_no_dialog.h"
#include "state/globals.h"

namespace kel {

void InnDialog(std::string_view priceText, double priceValue) {
  Guard g("Inn");
  g.Step([] { KeepScreen(); });
  CursorNo = 7;
  const std::string sentence = "Take a rest for " + std::string(priceText) + " gold?";
  int16_t yes = YesNoDialog(g, [&] { Need(BackBuffer).DrawText(165, 165, sentence); });
  if (!yes) {
    WaitMouseRelease();
    return;
  }
  // The price is compared unrounded, so 10 gold does not pay 10.5.
  if (priceValue <= Gold) {
    g.Step([&] { Gold = RoundTo32(Gold - priceValue); });
    WaitMouseRelease();
    g.Step([] { RestParty(); });
  } else {
    WaitMouseRelease();
    g.Step([] { DisplayText(kTooPoorText); });
  }
}

}  // namespace kel
