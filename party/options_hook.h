// The stat screen's options button opens the options window, which lives in
// the menus above this layer (it saves and loads games). The program sets
// the window here at start; while it is unset the button does nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace kel {

std::function<void(int16_t X, int16_t Y)>& OptionsWindowHook();

}  // namespace kel
