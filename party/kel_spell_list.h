// The L key: the spell-list tool, in which the player reorders SpellList,
// the order the known spells are listed in everywhere, by choosing two
// rows and swapping them. The exploration loop makes a new one for each
// use and runs its SpellMain.
#pragma once

#include <cstdint>
#include <vector>

namespace kel {

class KelSpellList {
 public:
  // Runs the tool until Exit. The cursor range is the whole screen while it
  // runs and the world view's afterwards, also when a failure ends it.
  void SpellMain();
  // The rows and the two buttons, on the back buffer.
  void DrawList();
  // One frame: ClearScreen, DrawList, the cursor, Flip.
  void RenderList();
  // The mouse of one pass.
  void SpellLogic();

  int16_t ExitList = 0;  // True (-1) once Exit was clicked
  int16_t Sel1 = -1;     // the two chosen rows, -1 none
  int16_t Sel2 = -1;
  int16_t Hover = 0;  // the row last under the cursor
  int16_t Count = 0;  // the rows

  // The SpellList place each row shows: the places holding a spell number
  // 0..29, in order. A gap (-1) or a number outside the table, which a
  // damaged slot file can hold, gets no row.
  std::vector<int16_t> rowPlaces;
  void CountRows();
};

}  // namespace kel
