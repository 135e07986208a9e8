/*
 * Passes its own name to PlaceholderCalled and opens no journal.
 */
#include "game/placeholders_hotkeys.h"

namespace kel {

void JournalMainOnce() { PlaceholderCalled("JournalMainOnce"); }

}  // namespace kel
