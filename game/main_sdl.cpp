// Kelgame for players: the game on the SDL backend, in the folder that
// holds this executable. It takes no arguments.
#include "game/startup.h"
#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"

int main() {
  kel::platform::SdlBackend backend;
  kel::platform::SetBackend(&backend);
  int code = kel::RunProgram();
  kel::platform::SetBackend(nullptr);
  return code;
}
