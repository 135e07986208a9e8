// The players' backend on SDL2 (being written).
#pragma once
#include "platform/backend.h"
