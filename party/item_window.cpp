/*
 * Draws an item's name, kind, values and users over the stat picture, then saves the finished
 * window on ScreenSave. RepeatItemWindow copies that picture back, so other screens can show the
 * window in each frame without composing it again. The two share the rectangles ItemWinRect1..3,
 * which ItemWindow must have set for a mode before its window can be repeated.
 */
#include "party/item_window.h"

#include <string>

#include "display/devices.h"
#include "display/drawing.h"
#include "party/stat_display.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

// Null for type 0 and for types above 9; ItemWindow turns that into an empty string, and the line
// is left out.
const char* KindText(int16_t type) {
  static constexpr const char* kKinds[] = {"Weapon",   "Shield", "Torso", "Helmet", "Boots",
                                           "Forearms", "Legs",   "Ring",  "Potion"};
  return type >= 1 && type <= 9 ? kKinds[type - 1] : nullptr;
}

const char* UsersText(int16_t users) {
  static constexpr const char* kUsers[] = {
      "Users: All",        "Users: Warrior",        "Users: Thief",
      "Users: Mage",       "Users: Warrior, Thief", "Users: Warrior, Mage",
      "Users: Thief, Mage"};
  return users >= 0 && users <= 6 ? kUsers[users] : nullptr;
}

// The strip of buttons under the window: its WinRects piece, or -1 for none.
int16_t StripPiece(int16_t mode, int16_t itemNo) {
  switch (mode) {
    case 1: return 4;
    case 2: return 3;
    // A potion in the inventory gets the same strip as an equipped item; other inventory items get
    // piece 2.
    case 3: return Items(itemNo).Type == kItemPotion ? 4 : 2;
    default: return -1;
  }
}

}  // namespace

void ItemWindow(int16_t x, int16_t y, int16_t itemNo, int16_t mode) {
  Guard g("ItemWindow");
  // Draws one line of text at an offset from the window's corner. The item is looked up inside the
  // step, so a failure costs that line and the later ones are still tried.
  auto text = [&](int32_t dx, int32_t dy, auto make) {
    g.Step([&] {
      const std::string s = make(Items(itemNo));
      if (!s.empty()) Need(BackBuffer).DrawText(x + dx, y + dy, s);
    });
  };
  auto num = [](int16_t n) { return std::to_string(n); };
  for (int pass = 0; pass < 2; ++pass) {
    // The stat picture goes first because the window is drawn on top of it.
    g.Step([] { CopyStatSheet(CurrentChar); });
    g.Step([] { StatPItems(CurrentChar); });
    g.Step([] { StatDisplay(CurrentChar); });
    g.Step([&] { DrawWindowPiece(1, x, y); });
    text(15, 11, [](const Item& it) { return it.Name.Str(); });
    text(15, 26, [](const Item& it) {
      const char* k = KindText(it.Type);
      return std::string(k ? k : "");
    });
    text(15, 41, [&](const Item& it) { return "Damage: " + num(it.Damage); });
    text(15, 56, [&](const Item& it) { return "Balance:" + num(it.Balance); });
    text(15, 71, [&](const Item& it) { return "Defense:" + num(it.Defense); });
    text(15, 86, [&](const Item& it) { return "Encumb.:" + num(it.Encumb); });
    text(15, 102, [&](const Item& it) { return "HP Mod: " + num(it.HPMod); });
    text(110, 41, [&](const Item& it) { return "Str. Mod.: " + num(it.StrMod); });
    text(110, 56, [&](const Item& it) { return "Agl. Mod.: " + num(it.AglMod); });
    text(110, 71, [&](const Item& it) { return "Int. Mod.: " + num(it.IntMod); });
    text(110, 86, [&](const Item& it) { return "Speed Mod.:" + num(it.SpdMod); });
    text(110, 102, [&](const Item& it) { return "MP Mod:    " + num(it.MPMod); });
    text(15, 117, [](const Item& it) {
      const char* u = UsersText(it.Users);
      return std::string(u ? u : "");
    });
    g.Step([&] {
      const int16_t piece = StripPiece(mode, itemNo);
      if (piece >= 0) DrawWindowPiece(piece, x, y + 140);
    });
    g.Step([] { Flip(); });
  }
  if (mode < 1 || mode > 3) return;
  Rect& kept = mode == 1 ? ItemWinRect1 : mode == 2 ? ItemWinRect2 : ItemWinRect3;
  // The rectangle takes in the strip, which starts at y + 140. A window at (50, 50) is kept as
  // {50, 50, 295, 240}.
  kept = Rect{x, y, x + 245, y + 190};
  // The back buffer is read after the last Flip, which works because both passes drew the same
  // picture. The window keeps its screen position on ScreenSave, so two kept windows must not
  // overlap or the later one overwrites part of the earlier.
  g.Step([&] {
    Need(ScreenSave)
        .BltFast(x, y, Need(BackBuffer), kept, platform::kBltNoColorKey | platform::kBltWait);
  });
}

// There is no guard here: a failure passes to the caller, as in the picker, which runs this as a
// step.
void RepeatItemWindow(const Rect& rect, int32_t x, int32_t y) {
  Need(BackBuffer)
      .BltFast(x, y, Need(ScreenSave), rect, platform::kBltNoColorKey | platform::kBltWait);
}

}  // namespace kel
