/*
 * Runs a full-screen tool that swaps two entries of SpellList. SpellMain builds the row table
 * once, then draws a frame, reads the mouse and lets SpellLogic act on it until ExitList is set.
 * Rows are screen positions, and rowPlaces turns them into SpellList places, so CountRows must run
 * before anything is drawn or clicked.
 */
#include "party/kel_spell_list.h"

#include <utility>

#include "display/devices.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "state/globals.h"

namespace kel {

namespace {

// Puts the world view's cursor range back however the tool ends.
struct WorldRangeOnExit {
  ~WorldRangeOnExit() { MouseRangeSet(48, 48, 592, 432); }
};

}  // namespace

void KelSpellList::CountRows() {
  rowPlaces.clear();
  for (int16_t i = 0; i <= 29; ++i) {
    const int16_t spell = SpellList(i);
    if (spell >= 0 && spell <= 29) rowPlaces.push_back(i);
  }
  Count = static_cast<int16_t>(rowPlaces.size());
}

void KelSpellList::SpellMain() {
  MouseRangeSet(0, 0, 639, 479);
  WorldRangeOnExit restore;
  CursorNo = 7;
  Sel1 = -1;
  Sel2 = -1;
  CountRows();
  while (ExitList == 0) {
    YieldToSystem();
    RenderList();
    MouseGet();
    SpellLogic();
  }
}

void KelSpellList::DrawList() {
  platform::Surface& back = Need(BackBuffer);
  // All 30 possible rows fit on the screen: the last starts at 10 + 15 * 29 = 445.
  for (int16_t i = 0; i < Count; ++i) {
    const int32_t y = 10 + 15 * i;
    if (Hover == i) back.DrawBox(5, y + 2, 310, y + 15);
    if (Sel1 == i || Sel2 == i) {
      SetTextColour(3);
      back.DrawBox(5, y + 2, 310, y + 15);
      // Back to colour 15, so that the chosen row's colour does not carry over to later drawing.
      SetTextColour(15);
    }
    const Spell& s = Spells(SpellList(rowPlaces[static_cast<size_t>(i)]));
    back.DrawText(10, y, s.Name.Str() + "     MP: " + Plain(s.MPCost));
  }
  back.DrawBox(400, 400, 460, 430);
  back.DrawBox(470, 400, 530, 430);
  back.DrawText(413, 407, "Swap");
  back.DrawText(483, 407, "Exit");
}

void KelSpellList::RenderList() {
  ClearScreen();
  DrawList();
  MouseRender();
  Flip();
}

void KelSpellList::SpellLogic() {
  const int32_t rowsBottom = Count * 15 + 10;
  if (MouseButton == 1) {
    if (MouseX >= 10 && MouseX <= 310 && MouseY > 10 && MouseY < rowsBottom) {
      // With 3 rows rowsBottom is 55: a click at 54 gives 44 / 15 = row 2, while 55 is refused
      // above, since row 3 has no entry in rowPlaces.
      const int16_t r = static_cast<int16_t>((MouseY - 10) / 15);
      if (Sel1 == -1) {
        Sel1 = r;
      } else if (Sel2 == -1) {
        Sel2 = r;
      } else {
        // A third choice drops the oldest: after rows 1 and 4, choosing 6 leaves 4 and 6.
        Sel1 = Sel2;
        Sel2 = r;
      }
    }
    if (MouseX >= 400 && MouseX <= 460 && MouseY >= 400 && MouseY <= 430 && Sel1 != -1 &&
        Sel2 != -1) {
      // Both places still hold valid spell numbers after the swap, so rowPlaces needs no recount.
      // The selection stays, and a second click on Swap undoes the first.
      std::swap(SpellList(rowPlaces[static_cast<size_t>(Sel1)]),
                SpellList(rowPlaces[static_cast<size_t>(Sel2)]));
    }
    if (MouseX >= 470 && MouseX <= 530 && MouseY >= 400 && MouseY <= 430) ExitList = -1;
    // Without this wait a held button would act again on the next pass, and Swap would keep
    // reversing itself.
    WaitMouseRelease();
  } else if (MouseY >= 10 && MouseY <= rowsBottom && MouseX > 10 && MouseX < 310) {
    Hover = static_cast<int16_t>((MouseY - 10) / 15);
  }
}

}  // namespace kel
