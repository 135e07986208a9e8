// The services the layers below call up through: the game's implementations,
// handed down once at start-up.
#pragma once

namespace kel {

// Hands every service down: the pictures' reload (display), the stat
// screen's options window (party, from the menus), the party's service
// screens, the battle's command panel and the death screen's ways out (the
// slot menu and the closing screen, from the menus), and the scripts'
// fights (world, from the battle).
void HandDownServices();

}  // namespace kel
