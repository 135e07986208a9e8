/*
 * Small adapter classes turn calls on the lower layers' service interfaces into calls of the
 * game's own functions, and one function registers them together with the party screens and the
 * command panel.
 */
#include "game/services.h"

#include <cstdint>

#include "battle/battle.h"
#include "display/devices.h"
#include "display/pictures.h"
#include "menus/options_window.h"
#include "menus/prefs.h"
#include "menus/save_game.h"
#include "party/script_services.h"
#include "party/stat_screen.h"
#include "world/script_services.h"

namespace kel {

namespace {

// None of them keeps anything: one of each for the whole program.
class Pictures final : public PictureReload {
 public:
  void ReloadPictures() override { LoadSurfaces(); }
};

class Options final : public StatScreenOptions {
 public:
  void OptionsWindow(int16_t x, int16_t y) override { kel::OptionsWindow(x, y); }
};

class DeathExits final : public DeathScreenExits {
 public:
  // The kel:: prefix is needed: a bare LoadGame would find this member first and call itself
  // without end. GameDone and OptionsWindow are qualified for the same reason.
  int16_t LoadGame(int16_t slot) override { return kel::LoadGame(slot); }
  void GameDone() override { kel::GameDone(); }
};

class Fights final : public ScriptFights {
 public:
  void Fight(int16_t record) override { BattleScript(record); }
};

}  // namespace

void HandDownServices() {
  // Static objects last until the program ends, so the adapters outlive this call.
  static Pictures pictures;
  static Options options;
  static DeathExits deathExits;
  static Fights fights;
  PictureReloadService.Set(pictures);
  StatScreenOptionsService.Set(options);
  ServiceScreensService.Set(PartyScreens());
  BattleCommandsService.Set(CommandPanel());
  DeathScreenExitsService.Set(deathExits);
  ScriptFightsService.Set(fights);
}

}  // namespace kel
