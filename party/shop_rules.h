// The rules of the shop behind its screen: which items a kind of shop
// takes, the prices, and what a purchase or a sale changes.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"

namespace kel {

// Whether a shop of `kind` lists an inventory item of `type` on its Sell
// tab. Kinds 10 and 11 take rings only when the list is rebuilt after a
// sale (`afterSale`), not when the tab is opened. The empty item (type 0)
// is never listed.
bool ShopTakes(int16_t kind, int16_t type, bool afterSale);

// The shop's Sell list: the inventory's items that the kind takes, in
// inventory order, at positions 1.. (the rest 0). Returns the count.
using ShopList = RangedArray<int16_t, 1, 40>;
int16_t BuildSellList(int16_t kind, bool afterSale, ShopList& list);

// What the shop pays for an item: a quarter of its price, rounded down.
int32_t SellPrice(int16_t item);

enum class BuyResult { Bought, InventoryFull, NotEnoughGold };

// Buys one of `item`: only when Gold is above its price (equal is not
// enough), into the lowest empty inventory place.
BuyResult BuyItem(int16_t item);

// Sells one of `item`: Gold gains its sell price and the lowest inventory
// place holding it is emptied.
void SellItem(int16_t item);

}  // namespace kel
