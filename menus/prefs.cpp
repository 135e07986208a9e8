/*
 * Keeps two 16-bit numbers in a small binary file between runs and shows the closing screen.
 * LoadPrefs and SavePrefs share the globals ShotNo and PrefsSpare and must agree on their offsets,
 * 0 and 2. GameDone saves first, then redraws the closing text until a key or button is pressed,
 * and releases the devices last because the loop still draws and reads input through them.
 */
#include "menus/prefs.h"

#include "display/devices.h"
#include "display/drawing.h"
#include "platform/files/binfile.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"
#include "platform/scan_codes.h"
#include "state/globals.h"

namespace kel {

namespace {
constexpr const char* kPrefsFile = "\\data\\Prefs.dat";
}

const std::array<ClosingLine, 11> kClosingLines = {{
    {10, 40, "Kelgame - a re-creation by the Kelgame Linux Team"},
    {40, 15, "The Kelgame Linux Team:"},
    {55, 15, "  The engine crew: start-up, display, pictures and the world view"},
    {70, 15, "  The world crew: maps, scripts, party, battles and menus"},
    {85, 15, "  The sound crew: the music player and the save repair tool"},
    {115, 15, "Monster designs: the demo-world drawing tables, by the engine crew"},
    {130, 15, "Music: the demo-world songs, by the sound crew"},
    {160, 120, "Our webpage: https://kelgame-linux.example.org/"},
    {190, 15, "We could use your help! Please distribute this game or"},
    {205, 15, "our webpage to as many people as possible."},
    {235, 56, "Title theme: by the sound crew - https://kelgame-linux.example.org/music/"},
}};

void LoadPrefs() {
  Guard g("LoadPrefs");
  BinFile f;
  g.Step([&] {
    // An empty file is enough: the open below then finds one, and both values read as 0.
    if (!platform::FileExists(kPrefsFile)) WriteFileAtomically(kPrefsFile, "");
  });
  g.Step([&] { f = BinFile::Open(kPrefsFile); });
  // A short file holds fewer values: the ones it lacks read as 0.
  g.Step([&] { ShotNo = f.Has(0, 2) ? f.ReadI16(0) : 0; });
  // Each value is tested on its own: a file of 2 bytes gives ShotNo and leaves PrefsSpare at 0.
  g.Step([&] { PrefsSpare = f.Has(2, 2) ? f.ReadI16(2) : 0; });
}

void SavePrefs() {
  Guard g("SavePrefs");
  g.Step([] {
    BinFile f;
    f.WriteI16(0, ShotNo);
    f.WriteI16(2, PrefsSpare);
    f.Save(kPrefsFile);
  });
}

void GameDone() {
  Guard g("GameDone");
  g.Step([] { SavePrefs(); });
  for (;;) {
    g.Step([] { ClearScreen(); });
    for (const ClosingLine& line : kClosingLines) {
      g.Step([&] {
        SetTextColour(line.colour);
        Need(BackBuffer).DrawText(10, line.y, line.text);
      });
    }
    // The last closing line leaves its own colour set, so text drawn later would otherwise take it
    // over.
    g.Step([] { SetTextColour(15); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    g.Step([] { ReadKeyboard(); });
    // Tested after the flip, so the text is put up at least once.
    if (KeyState[key::kEsc] != 0 || KeyState[key::kEnter] != 0 || KeyState[key::kSpace] != 0 ||
        MouseButton != 0) {
      break;
    }
  }
  g.Step([] { DirectXDone(); });
}

}  // namespace kel
