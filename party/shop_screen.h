// The shop screen: a Buy tab listing the shop's stock at the catalogue
// price and a Sell tab listing the inventory items this kind of shop takes
// at a quarter of the price, with a panel to confirm one item. Purchases
// and sales change Gold and PartyItems at once.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"
#include "party/shop_rules.h"
#include "platform/files/guard.h"

namespace kel {

struct ShopState {
  int16_t kind = 0;
  RangedArray<int16_t, 0, 9> stock;  // the shop's item numbers
  int16_t stockCount = 0;            // places of `stock` filled (at most 10)
  ShopList list;                     // the rows of the current tab
  int16_t tab = 0;                   // 0 Buy, 1 Sell
  int16_t selection = 0;             // 0 none, else a list position
  int16_t sellCount = 0;
  int16_t first = 1, last = 0;  // the Sell rows shown (at most 15)
};

inline constexpr int16_t kShopBuyTab = 0;
inline constexpr int16_t kShopSellTab = 1;

// Adds one stock item at the next place. The stock holds ten: an item
// beyond the tenth is a failed step of `g` and is not kept.
void ShopAddStock(Guard& g, ShopState& s, int16_t item);

// The Buy tab: no selection, the list a copy of the stock.
void ShopOpenBuyTab(ShopState& s);
// The Sell tab from its top, by the kind's first rule (`afterSale` false)
// or the one after a sale.
void ShopOpenSellTab(ShopState& s, bool afterSale);

// Draws one frame of the screen on the back buffer (without the cursor).
void ShopDraw(Guard& g, const ShopState& s);

// What a left press at (x, y) hit. The areas that act at once have acted
// when this returns; Exit and Yes wait for the release and are the
// caller's.
enum class ShopHit { Nothing, Exit, Yes };
ShopHit ShopPress(ShopState& s, int16_t x, int16_t y);

// Yes on the panel: buys or sells the selected entry and shows its notice.
void ShopConfirm(Guard& g, ShopState& s);

// Runs the screen over a state whose kind and stock are set, until Exit.
void ShopScreen(ShopState& s);

}  // namespace kel
