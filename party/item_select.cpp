/*
 * Lets the player pick an inventory item for one equipment slot. PickerCandidates filters the
 * inventory once, and ItemSelectWindow then redraws a window of up to six rows each frame until a
 * click picks a row or cancels. The item window kept in ItemWinRect1 is copied into each frame, so
 * ItemWindow must have run in mode 1 beforehand.
 */
#include "party/item_select.h"

#include <algorithm>
#include <array>

#include "display/devices.h"
#include "display/drawing.h"
#include "party/item_window.h"
#include "party/stat_display.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

bool Within(int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; }

}  // namespace

std::vector<int16_t> PickerCandidates(int16_t slotType) {
  Guard g("ItemSelectWindow");
  std::vector<int16_t> out;
  for (long i = 0; i <= 39; ++i) {
    // Each place is a step of its own, so a bad item number drops that place and the scan goes on.
    g.Step([&] {
      const int16_t n = PartyItems(i);
      const Item& it = Items(n);
      if ((it.Type == slotType || it.Type == kItemEmpty) && UsersAdmit(it.Users, CurrentChar))
        out.push_back(n);
    });
  }
  return out;
}

int16_t ItemSelectWindow(int16_t x, int16_t y, int16_t slotType) {
  // Up to 40 candidates; the entries beyond the count hold 0, the empty item.
  std::array<int16_t, 40> list{};
  const std::vector<int16_t> found = PickerCandidates(slotType);
  // The copy fits because PickerCandidates adds at most one entry for each of the 40 places.
  std::copy(found.begin(), found.end(), list.begin());
  const int32_t count = static_cast<int32_t>(found.size());
  int32_t first = 0;
  // With no candidates last is -1, so the drawing loop runs for no row.
  int32_t last = std::min(5, count - 1);

  Guard g("ItemSelectWindow");
  for (;;) {
    do {
      g.Step([] { CopyStatSheet(CurrentChar); });
      g.Step([] { StatPItems(CurrentChar); });
      g.Step([] { StatDisplay(CurrentChar); });
      g.Step([] { RepeatItemWindow(ItemWinRect1, 50, 50); });
      g.Step([&] { DrawWindowPiece(6, x, y); });
      g.Step([] { MouseGet(); });
      for (int32_t k = first; k <= last; ++k) {
        const int32_t rowY = y + 15 + 15 * (k - first);
        g.Step([&] {
          if (Within(MouseX, x + 15, x + 170) && Within(MouseY, rowY, rowY + 14)) {
            Need(BackBuffer).BltColorFill(Rect{x + 15, rowY, x + 170, rowY + 14}, 52);
          }
        });
        g.Step([&] {
          Need(BackBuffer).DrawText(x + 15, rowY, Items(list[static_cast<size_t>(k)]).Name.Str());
        });
      }
      g.Step([] { MouseRender(); });
      g.Step([] { Flip(); });
      // This second reading, taken after the frame is shown, decides the click; the one before the
      // rows only places the highlight.
      g.Step([] { MouseGet(); });
    } while (MouseButton != 1);

    const int32_t mx = MouseX, my = MouseY;
    // The arrows move the list one row per frame while the button is held.
    // A click in their column that hits neither arrow goes on to the tests
    // below (Cancel reaches into the column).
    if (Within(mx, x + 220, x + 235)) {
      if (Within(my, y + 9, y + 24)) {
        // first and last move together, which keeps the row count on screen constant. With six
        // candidates or fewer, first is 0 and last is count - 1, so neither arrow moves the list.
        if (first != 0) --first, --last;
        continue;
      }
      if (Within(my, y + 115, y + 130)) {
        if (last != count - 1) ++first, ++last;
        continue;
      }
    }
    if (Within(mx, x + 15, x + 170) && Within(my, y + 15, y + 104)) {
      // The lowest accepted pixel, y + 104, gives 89 / 15 = 5, the sixth row, so the index stays
      // inside list even when fewer rows are filled.
      const int32_t row = (my - y - 15) / 15;
      return list[static_cast<size_t>(first + row)];
    }
    if (Within(mx, x + 171, x + 231) && Within(my, y + 153, y + 176)) return -1;
  }
}

}  // namespace kel
