/*
 * Runs a mouse-driven screen as a small state machine. Each pass waits for the button to come up,
 * redraws the whole frame until the left button goes down, then hands the mouse position to a
 * handler chosen by the current mode. Browsing opens a slot's item, a list item or the options;
 * the other modes confirm or cancel what was opened. The item number picked in one click is kept
 * for the next, which equips or drinks it. Changing member ends the run and leaves a flag for the
 * caller's next call.
 */
#include "party/stat_screen.h"

#include "base/checked.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "display/palette_cycle.h"
#include "party/calc_stats.h"
#include "party/inventory.h"
#include "party/item_select.h"
#include "party/item_window.h"
#include "party/potions.h"
#include "party/stat_display.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

// The mode decides both which item windows DrawFrame repeats over the sheet and which buttons Act
// tests. A slot goes from kSlotShown to kReplacement and back on cancel; a list item goes straight
// to kItemShown or kPotionShown.
enum Mode { kBrowsing = 0, kSlotShown = 1, kReplacement = 2, kItemShown = 3, kPotionShown = 4 };

// Both ends are inclusive, so a 32-pixel box is tested as x to x + 31.
bool In(int32_t x, int32_t y, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  return x0 <= x && x <= x1 && y0 <= y && y <= y1;
}

// The equipment boxes of the screen: top-left corner and the slot's type.
struct SlotBox {
  int32_t x, y;
  int16_t type;
};
constexpr SlotBox kSlotBoxes[] = {
    {166, 149, kItemHelmet}, {166, 399, kItemBoots},  {258, 182, kItemForearms},
    {258, 366, kItemRing},   {291, 274, kItemShield}, {74, 366, kItemLegs},
    {74, 182, kItemTorso},   {41, 275, kItemWeapon},
};

// Rows follow each other without gaps: the first covers y 235 to 249, the second starts at 250.
constexpr int32_t kListX0 = 381, kListX1 = 590, kListTop = 235, kRowHeight = 15;

class Screen {
 public:
  explicit Screen(int16_t member) : member_(member) {}

  void Run() {
    // With StatAgain set by StepMember, the mouse range and cursor are left as they stand; the
    // flag is cleared so that a later fresh opening sets them again.
    if (StatAgain == 0) {
      g_.Step([] { MouseRangeSet(0, 0, 639, 479); });
      CursorNo = 7;
    } else {
      StatAgain = 0;
    }
    g_.Step([] { CompactPartyItems(); });
    for (;;) {
      // Without this wait, a button still held from the last action would count as a new click at
      // once.
      WaitForRelease();
      do DrawFrame();
      while (MouseButton != 1);
      if (Act(MouseX, MouseY)) return;
    }
  }

 private:
  void WaitForRelease() {
    do g_.Step([] { MouseGet(); });
    while (MouseButton != 0);
  }

  void DrawFrame() {
    g_.Step([&] { CopyStatSheet(member_); });
    // The picture and ShowSlot go by member_, the icons, text, equipping and drinking by
    // CurrentChar, so the two must agree while the loop runs.
    g_.Step([] { StatPItems(CurrentChar); });
    g_.Step([] { StatDisplay(CurrentChar); });
    g_.Step([] { RotatePalette(); });
    for (int32_t i = first_; i <= last_; ++i) {
      const int32_t y = kListTop + kRowHeight * (i - first_);
      // The highlight bar is filled before the name is drawn, or it would cover the text.
      g_.Step([&] {
        if (In(MouseX, MouseY, kListX0, kListX1, y, y + 14)) {
          Need(BackBuffer).BltColorFill(Rect{kListX0, y, kListX1, y + 14}, 52);
        }
      });
      g_.Step([&] { Need(BackBuffer).DrawText(kListX0, y, Items(PartyItems(i)).Name.Str()); });
    }
    switch (mode_) {
      case kSlotShown: g_.Step([] { RepeatItemWindow(ItemWinRect1, 50, 50); }); break;
      case kReplacement:
        g_.Step([] { RepeatItemWindow(ItemWinRect1, 50, 50); });
        g_.Step([] { RepeatItemWindow(ItemWinRect2, 50, 250); });
        break;
      case kItemShown:
      case kPotionShown: g_.Step([] { RepeatItemWindow(ItemWinRect3, 50, 50); }); break;
      default: break;
    }
    g_.Step([] { MouseRender(); });
    g_.Step([] { Flip(); });
    g_.Step([] { MouseGet(); });
  }

  // Acts on a left click; true when the screen is left.
  bool Act(int32_t x, int32_t y) {
    switch (mode_) {
      case kBrowsing: return Browse(x, y);
      case kSlotShown:
        if (In(x, y, 157, 217, 203, 226)) {
          int16_t picked = -1;
          g_.Step([&] { picked = ItemSelectWindow(300, 50, slotType_); });
          if (picked != -1) {
            chosen_ = picked;
            g_.Step([&] { ItemWindow(50, 250, chosen_, 2); });
            mode_ = kReplacement;
          }
        } else if (In(x, y, 221, 281, 203, 226)) {
          mode_ = kBrowsing;
          WaitForRelease();
        }
        return false;
      case kReplacement:
        // The second window opens 200 lower than the first, so its buttons do too: 203 to 226
        // becomes 403 to 426.
        if (In(x, y, 157, 217, 403, 426)) {
          WaitForRelease();
          g_.Step([&] { EquipFromInventory(CurrentChar, chosen_, slotType_); });
          mode_ = kBrowsing;
          g_.Step([] { CompactPartyItems(); });
          // Runs after the equipment has changed, so the statistics are worked out from the new
          // item.
          g_.Step([] { CalcStats(CurrentChar); });
        } else if (In(x, y, 221, 281, 403, 426)) {
          mode_ = kSlotShown;
          WaitForRelease();
        }
        return false;
      case kItemShown:
        if (In(x, y, 221, 281, 203, 226)) {
          mode_ = kBrowsing;
          WaitForRelease();
        }
        return false;
      case kPotionShown:
        if (In(x, y, 157, 217, 203, 226)) {
          WaitForRelease();
          g_.Step([&] { TakeFirstFromInventory(chosen_); });
          // chosen_ is an item number, not a place in the inventory, so the name can still be
          // looked up after the potion has been taken out.
          g_.Step([&] { UsePotion(CurrentChar, Items(chosen_).Name.Trimmed()); });
          mode_ = kBrowsing;
        } else if (In(x, y, 221, 281, 203, 226)) {
          mode_ = kBrowsing;
          WaitForRelease();
        }
        return false;
      default: return false;
    }
  }

  bool Browse(int32_t x, int32_t y) {
    for (const SlotBox& b : kSlotBoxes) {
      if (In(x, y, b.x, b.x + 31, b.y, b.y + 31)) {
        ShowSlot(b.type);
        return false;
      }
    }
    if (In(x, y, 599, 614, 215, 230)) {
      // Both ends move together, keeping ten rows in view within inventory places 0 to 39.
      if (first_ > 0) --first_, --last_;
    } else if (In(x, y, 599, 614, 391, 406)) {
      if (last_ < 39) ++first_, ++last_;
    } else if (In(x, y, 355, 476, 424, 455)) {
      g_.Step([] { StatScreenOptionsService->OptionsWindow(250, 100); });
    } else if (In(x, y, 493, 615, 424, 455)) {
      WaitForRelease();
      g_.Step([] { MouseRangeSet(48, 48, 592, 432); });
      return true;
    } else if (In(x, y, 25, 40, 25, 62)) {
      WaitForRelease();
      return StepMember(-1);
    } else if (In(x, y, 322, 337, 25, 62)) {
      WaitForRelease();
      return StepMember(+1);
    } else if (In(x, y, kListX0, kListX1, kListTop, kListTop + 10 * kRowHeight - 1)) {
      // With first_ at 3, a click at y 270 gives (270 - 235) / 15 = 2, hence place 5. The test
      // above ends at y 384, so the quotient never passes 9.
      g_.Step([&] { chosen_ = PartyItems(first_ + (y - kListTop) / kRowHeight); });
      g_.Step([&] { ItemWindow(50, 50, chosen_, 3); });
      mode_ =
          g_.Test([&] { return Items(chosen_).Type == kItemPotion; }) ? kPotionShown : kItemShown;
    }
    return false;
  }

  void ShowSlot(int16_t type) {
    g_.Step([&] {
      // Members and slot types count from 1, the tables from 0.
      const EquipSet& set = Equipment(static_cast<long>(member_) - 1);
      ItemWindow(50, 50, set.*kEquipTypeOrder[static_cast<size_t>(type - 1)], 1);
    });
    slotType_ = type;
    mode_ = kSlotShown;
  }

  // The member arrows: 1 before 3, 3 before 1; the screen reopens at once.
  bool StepMember(int step) {
    g_.Step([&] {
      CurrentChar = Add16(CurrentChar, step);
      if (CurrentChar == 0) CurrentChar = 3;
      if (CurrentChar == 4) CurrentChar = 1;
    });
    StatAgain = 1;
    return true;
  }

  Guard g_{"StatScreen"};
  int16_t member_;
  int32_t first_ = 0, last_ = 9;
  Mode mode_ = kBrowsing;
  int16_t slotType_ = 0;
  int16_t chosen_ = 0;
};

}  // namespace

// Each call builds a new Screen, so the list starts at the top and no item window is open, even
// after a step to another member.
void StatScreen(int16_t member) { Screen(member).Run(); }

}  // namespace kel
