// All program-wide state: one instance of each, read and written directly
// by every subsystem. Each subsystem's share lives in its own header; this
// one gathers them.
#pragma once

#include "state/backdrop_state.h"
#include "state/engine_state.h"
#include "state/explore_state.h"
#include "state/gfx_state.h"
#include "state/music_state.h"
#include "state/party_state.h"
#include "state/script_state.h"
#include "state/startup_state.h"
#include "state/stat_state.h"
#include "state/story_state.h"
#include "state/types.h"
#include "state/world_state.h"
