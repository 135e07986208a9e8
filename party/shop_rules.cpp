/*
 * Decides what a shop takes and carries out purchases and sales on the global Gold and PartyItems,
 * where 0 marks a free place. Nothing is guarded here, so a failure raises to the caller.
 */
#include "party/shop_rules.h"

#include "base/checked.h"
#include "state/party_state.h"

namespace kel {

bool ShopTakes(int16_t kind, int16_t type, bool afterSale) {
  if (type == kItemEmpty) return false;
  switch (kind) {
    case 10: return type >= 2 && type <= (afterSale ? 8 : 7);
    case 11: return type >= 1 && type <= (afterSale ? 8 : 7);
    case 12: return type >= 1 && type <= 9;
    case 13: return type == 8 || type == 9;
    default: return kind >= 1 && kind <= 9 && type == kind;
  }
}

int16_t BuildSellList(int16_t kind, bool afterSale, ShopList& list) {
  list.Fill(0);
  int16_t count = 0;
  for (long i = 0; i <= 39; ++i) {
    // At most 40 places are visited, so `count` can't run past the end of the list.
    int16_t item = PartyItems(i);
    // An inventory entry outside the catalogue (a damaged saved game) is
    // not offered.
    if (Items.InRange(item) && ShopTakes(kind, Items(item).Type, afterSale)) list(++count) = item;
  }
  return count;
}

int32_t SellPrice(int16_t item) {
  // A price of 10 gives 2 and -10 gives -3. The negative case is worked out in 64 bits because the
  // lowest 32-bit number can't be negated in 32.
  int32_t price = Items(item).Price;
  // Rounded down, also for a negative price.
  return price >= 0 ? price / 4 : -((-static_cast<int64_t>(price) + 3) / 4);
}

BuyResult BuyItem(int16_t item) {
  const Item& it = Items(item);
  if (!(Gold > it.Price)) return BuyResult::NotEnoughGold;
  for (long i = 0; i <= 39; ++i) {
    if (PartyItems(i) != 0) continue;
    // Worked out before either value changes, so an overflow leaves both the inventory and Gold as
    // they were.
    int32_t after = Sub32(Gold, it.Price);
    PartyItems(i) = item;
    Gold = after;
    return BuyResult::Bought;
  }
  return BuyResult::InventoryFull;
}

void SellItem(int16_t item) {
  // The sum comes first: if it overflows, the item stays in the inventory.
  Gold = Add32(Gold, SellPrice(item));
  for (long i = 0; i <= 39; ++i) {
    if (PartyItems(i) == item) {
      PartyItems(i) = 0;
      return;
    }
  }
}

}  // namespace kel
