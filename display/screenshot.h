// Screenshots: the picture on the screen as an uncompressed 256-colour
// Windows bitmap in the program folder.
#pragma once

#include <string>

namespace kel {

// Writes the front surface to program folder + "\" + name, with the game
// palette of this moment as its colour table.
void WriteBMP(const std::string& name);

// The G key's shot: writes "Kel-<ShotNo>.bmp" and advances ShotNo, which
// goes back to 0 when it reaches 200 (a stored 250 goes on to 251).
void TakeScreenshot();

}  // namespace kel
