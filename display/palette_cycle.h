// Palette cycling, shown by the world view and every screen that animates
// the water and fire colours while it waits.
#pragma once

#include <cstddef>
#include <initializer_list>

namespace kel {

// Rotates the four cycling palette ranges up by one when 100 ms have passed.
void RotatePalette();
// The rotation itself, on any palette (entries 80..87, 88..95, 128..135,
// 136..143).
template <class Pal>
void RotateRanges(Pal& pal) {
  for (int a : {80, 88, 128, 136}) {
    auto last = pal[static_cast<size_t>(a + 7)];
    for (int i = a + 7; i > a; --i) pal[static_cast<size_t>(i)] = pal[static_cast<size_t>(i - 1)];
    pal[static_cast<size_t>(a)] = last;
  }
}

}  // namespace kel
