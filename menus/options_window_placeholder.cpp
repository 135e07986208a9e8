// Stand-in for the options window until it is built: closes at once and
// changes nothing. Replaced, not grown.
#include "menus/options_window.h"
#include "state/placeholder_state.h"

namespace kel {

void OptionsWindow(int16_t, int16_t) { PlaceholderCalled("OptionsWindow"); }

}  // namespace kel
