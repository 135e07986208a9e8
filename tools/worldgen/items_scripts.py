"""Items the scripts use, numbers 200..260."""
from items import KEY_ITEM, item

ITEMS = {
    # the portal stone, used up by the portals
    233: item("Portal Stone", KEY_ITEM, 0),
}
