// The procedures that start-up and the exploration loop call, gathered:
// the real ones and the stand-ins that later work replaces.
#pragma once

#include "battle/battle.h"
#include "game/main_logic.h"
#include "game/render_in.h"
#include "menus/game_menu.h"
#include "menus/save_game.h"
#include "music/kel_music.h"
#include "party/stat_screen.h"
#include "world/actors.h"
#include "world/collide.h"
#include "world/map_files.h"
#include "world/world_view.h"
