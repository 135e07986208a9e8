"""Items the scripts use, numbers 200..260."""
from items import KEY_ITEM, item

ITEMS = {
    # the elder's lost ring, found in the old house (map 400) and taken back by him
    201: item("Elder's Ring", KEY_ITEM, 0),
    # the portal stone, used up by the portals
    233: item("Portal Stone", KEY_ITEM, 0),
}
