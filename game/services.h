// The services the layers below call up through: the game's implementations,
// handed down once at start-up.
#pragma once

namespace kel {

// Hands every service down: the pictures' reload (display), the stat
// screen's options window (party, from the menus) and the death screen's
// ways out (the slot menu and the closing screen, from the menus).
void HandDownServices();

}  // namespace kel
