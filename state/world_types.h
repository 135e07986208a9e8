// The records of the world's things, NPCs and map objects: their one
// definition is the file layout shared with Savemend.
#pragma once

#include "formats/world_blocks.h"
