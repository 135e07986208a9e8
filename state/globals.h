// The program-wide state that several layers share: one instance of each,
// read and written directly. Each share lives in its own header; this one
// gathers them. State that one subsystem alone uses lives in that
// subsystem's folder (docs/ARCHITECTURE.md has the table).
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
