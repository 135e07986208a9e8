// Kelgame for players: the game on the SDL backend, in the folder that
// holds this executable. It takes no arguments.
#include <cstdio>
#include <string>

#include "game/startup.h"
#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"

int main() {
  kel::platform::SdlBackend backend;
  // Without a display the game would run unseen until killed: say so and
  // end at once.
  std::string why;
  if (!backend.HasDisplay(why)) {
    std::fprintf(stderr, "Kelgame: there is no display to show the game on (%s).\n", why.c_str());
    return 1;
  }
  kel::platform::SetBackend(&backend);
  int code = kel::RunProgram();
  kel::platform::SetBackend(nullptr);
  return code;
}
