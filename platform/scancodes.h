// SDL scancodes to the game's keyboard scan codes (being written).
#pragma once
