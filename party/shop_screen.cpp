/*
 * Runs the shop as a loop over one ShopState: ShopDraw shows it, ShopPress turns a left press into
 * a state change or a hit, and ShopConfirm carries out a Yes. Both tabs share `list`, whose
 * positions start at 1, and `selection` is a position in it, with 0 for none. Opening a tab
 * refills the list and clears the selection, since an old position could mean another item.
 */
#include "party/shop_screen.h"

#include <string>

#include "base/checked.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "party/item_labels.h"
#include "state/globals.h"

namespace kel {

namespace {

bool In(int16_t v, int lo, int hi) { return v >= lo && v <= hi; }

// A loop of its own: the notice on a blank screen until a left press, then
// the release.
void ShowNotice(Guard& g, const char* text, int32_t x) {
  for (;;) {
    g.Step([] { ClearScreen(); });
    g.Step([] { DrawWindowPiece(8, 200, 200); });
    g.Step([&] { Need(BackBuffer).DrawText(x, 215, text); });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton == 1) break;
  }
  // Otherwise the press that closed the notice would be taken as a press on the shop screen behind
  // it.
  WaitMouseRelease();
}

// Needs a selection other than 0, as it looks the item up at that list position; ShopDraw tests
// this.
void DrawPanel(Guard& g, const ShopState& s) {
  g.Step([] { DrawWindowPiece(1, 350, 50); });
  g.Step([] { DrawWindowPiece(3, 350, 190); });
  g.Step([&] {
    const Item& it = Items(s.list(s.selection));
    BackBuffer->DrawText(365, 65,
                         (s.tab == kShopBuyTab ? "Buy " : "Sell ") + it.Name.Trimmed() + "?");
    if (!ShopTypeLabel(it.Type).empty())
      BackBuffer->DrawText(365, 80, std::string(ShopTypeLabel(it.Type)));
    const struct {
      const char* left;
      int16_t leftValue;
      const char* right;
      int16_t rightValue;
    } lines[] = {
        {"Damage: ", it.Damage, "Str. Mod.: ", it.StrMod},
        {"Balance:", it.Balance, "Agl. Mod.: ", it.AglMod},
        {"Defense:", it.Defense, "Int. Mod.: ", it.IntMod},
        {"Encumb.:", it.Encumb, "Speed Mod.:", it.SpdMod},
    };
    for (int n = 0; n < 4; ++n) {
      BackBuffer->DrawText(365, 95 + 15 * n, lines[n].left + BlankLed(lines[n].leftValue));
      BackBuffer->DrawText(460, 95 + 15 * n, lines[n].right + BlankLed(lines[n].rightValue));
    }
    if (!UsersLabel(it.Users).empty())
      BackBuffer->DrawText(365, 155, std::string(UsersLabel(it.Users)));
  });
}

}  // namespace

void ShopAddStock(Guard& g, ShopState& s, int16_t item) {
  g.Step([&] {
    // An item number outside the catalogue is not kept (it could only fail
    // again on every frame), nor one beyond the tenth place.
    if (!Items.InRange(item)) Raise(ErrorCode::OutOfRange);
    // stockCount is also the next free index, counted from 0. The store comes before the
    // increment, so a full stock raises here and the count stays right.
    s.stock(s.stockCount) = item;
    ++s.stockCount;
  });
}

void ShopOpenBuyTab(ShopState& s) {
  s.tab = kShopBuyTab;
  s.selection = 0;
  // Stock counts from 0 and the list from 1. Places above stockCount may still hold items from the
  // Sell tab, which is why drawing and presses stop at stockCount.
  for (int16_t k = 1; k <= s.stockCount; ++k) s.list(k) = s.stock(k - 1);
}

void ShopOpenSellTab(ShopState& s, bool afterSale) {
  s.tab = kShopSellTab;
  s.selection = 0;
  s.first = 1;
  s.sellCount = BuildSellList(s.kind, afterSale, s.list);
  // The Sell tab shows at most 15 rows: 22 items start with 1..15 on view, 6 items with 1..6.
  s.last = s.sellCount < 15 ? s.sellCount : 15;
}

void ShopDraw(Guard& g, const ShopState& s) {
  g.Step([] { ClearScreen(); });
  g.Step([] { DrawWindowPiece(8, 200, 5); });
  const bool buying = s.tab == kShopBuyTab;
  g.Step([&] {
    Need(BackBuffer)
        .DrawText(220, 18, (buying ? "Buying with" : "Selling with") + BlankLed(Gold) + " Gold.");
  });
  g.Step([] { DrawWindowPiece(9, 50, 50); });
  const int16_t from = buying ? 1 : s.first;
  // With nothing to sell `to` is 0, below `from`, so no row is drawn.
  const int16_t to = buying ? s.stockCount : (s.sellCount > 0 ? s.last : 0);
  for (int16_t k = from; k <= to; ++k) {
    g.Step([&] {
      const Item& it = Items(s.list(k));
      // Rows are placed relative to the first one on view: with `from` 4, item 6 is drawn at y 95.
      const int32_t y = 65 + 15 * (k - from);
      Need(BackBuffer).DrawText(65, y, it.Name.Trimmed());
      BackBuffer->DrawText(295, y, BlankLed(buying ? it.Price : SellPrice(s.list(k))));
    });
  }
  if (s.selection != 0) DrawPanel(g, s);
}

ShopHit ShopPress(ShopState& s, int16_t x, int16_t y) {
  if (s.tab == kShopSellTab && In(x, 257, 273)) {
    // Both ends move together, so the number of rows on view is kept; 22 items scroll as far as
    // 8..22. The selection is a list position and stays on its item.
    if (In(y, 59, 75) && s.first > 1) {
      --s.first;
      --s.last;
    } else if (In(y, 280, 296) && s.last < s.sellCount) {
      ++s.first;
      ++s.last;
    }
  }
  if (In(x, 60, 255)) {
    // The 150 pixels make ten rows of 15, and the Sell tab's 65..289 makes fifteen. A press at y
    // 100 gives row 2 and so selects position 3.
    if (s.tab == kShopBuyTab && In(y, 65, 214)) {
      int16_t r = static_cast<int16_t>((y - 65) / 15);
      if (r < s.stockCount) s.selection = static_cast<int16_t>(r + 1);
    } else if (s.tab == kShopSellTab && In(y, 65, 289)) {
      int16_t r = static_cast<int16_t>((y - 65) / 15);
      // Adds the scroll position: with `first` 4, row 2 selects position 6. Lists under 15 items
      // can't scroll, so the test against sellCount keeps this inside the list.
      if (r < s.sellCount) s.selection = static_cast<int16_t>(s.first + r);
    }
  }
  if (In(y, 318, 342)) {
    if (In(x, 73, 125)) ShopOpenBuyTab(s);
    if (In(x, 127, 188)) ShopOpenSellTab(s, false);
    if (In(x, 276, 337)) return ShopHit::Exit;
  }
  if (s.selection != 0 && In(y, 203, 227)) {
    if (In(x, 521, 582)) s.selection = 0;
    if (In(x, 457, 518)) return ShopHit::Yes;
  }
  return ShopHit::Nothing;
}

void ShopConfirm(Guard& g, ShopState& s) {
  if (s.tab == kShopBuyTab) {
    BuyResult result = BuyResult::NotEnoughGold;
    // A purchase that raises ends here without a notice. After any other result the selection
    // stays, so the same item can be bought again at once.
    if (!g.Step([&] { result = BuyItem(s.list(s.selection)); })) return;
    switch (result) {
      case BuyResult::Bought: ShowNotice(g, "Sold!", 300); break;
      case BuyResult::InventoryFull: ShowNotice(g, "Inventory Full!", 250); break;
      case BuyResult::NotEnoughGold: ShowNotice(g, "Not enough Gold!", 250); break;
    }
    return;
  }
  g.Step([&] { SellItem(s.list(s.selection)); });
  // Has to follow the sale, so that the rebuilt list no longer counts the emptied place.
  g.Step([&] { ShopOpenSellTab(s, true); });
  ShowNotice(g, "Sold!", 300);
}

void ShopScreen(ShopState& s) {
  Guard g("Shopping");
  CursorNo = 7;
  MouseRangeSet(0, 0, 639, 479);
  // Clearing on both sides of the flip blanks the picture on show as well as the one being drawn.
  g.Step([] { ClearScreen(); });
  g.Step([] { Flip(); });
  g.Step([] { ClearScreen(); });
  ShopOpenBuyTab(s);
  for (;;) {
    ShopDraw(g, s);
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton != 1) continue;
    // Stays Nothing when the press step fails, so the shop just draws the next frame.
    ShopHit hit = ShopHit::Nothing;
    // Only Yes and Exit wait for the release, so holding the button on a scroll arrow moves the
    // list one row per frame.
    g.Step([&] { hit = ShopPress(s, MouseX, MouseY); });
    if (hit == ShopHit::Exit) {
      WaitMouseRelease();
      MouseRangeSet(48, 48, 592, 432);
      return;
    }
    if (hit == ShopHit::Yes) {
      // The notice in ShopConfirm ends on a left press, so the Yes press must be over first or it
      // would close the notice at once.
      WaitMouseRelease();
      ShopConfirm(g, s);
    }
  }
}

}  // namespace kel
