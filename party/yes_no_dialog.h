// The small Yes/No dialog the inn and the spell shop share: the dialog
// frame and the Yes/No strip over the frozen screen, the caller's texts.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/files/guard.h"

namespace kel {

// Runs the dialog until a left press on Yes (returns 1) or No (0). The
// button is still down when it returns. The caller has kept the screen.
int16_t YesNoDialog(Guard& g, const std::function<void()>& drawTexts);

}  // namespace kel
