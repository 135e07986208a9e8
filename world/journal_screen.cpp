// The journal screen's loop and its mouse handling.
#include <cstdlib>

#include "display/devices.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/journal.h"

namespace kel {

namespace {

constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// However the screen ends (its leave button, a failure passing to the
// exploration loop, the program being closed), its surfaces go and the
// exploration view's cursor range comes back.
class ScreenExit {
 public:
  explicit ScreenExit(KelJournal& j) : j_(j) {}
  ~ScreenExit() {
    j_.MapSurface.reset();
    j_.TextSurface.reset();
    MouseRangeSet(48, 48, 592, 432);
  }
  ScreenExit(const ScreenExit&) = delete;
  ScreenExit& operator=(const ScreenExit&) = delete;

 private:
  KelJournal& j_;
};

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

void KelJournal::JournalMain() {
  MouseRangeSet(0, 0, 639, 479);
  ScreenExit exit(*this);
  CursorNo = 7;
  // A journal file that could not be read shows as an empty journal; the
  // failure is noted once, as the guard would note it.
  if (LoadFailed()) LogError("JournalMain", loadError_.code, loadError_.message);
  CreateTextSurface();
  LoadMap();
  CurrentEntry = JournalLastEntry;
  ViewTab = JournalLastTab;
  SetText(CurrentEntry);
  ShowPortals = JournalShowPortals;
  while (ExitJournal == kFalse) {
    YieldToSystem();
    RenderJournal();
    MouseGet();
    JournalLogic();
  }
}

void KelJournal::RenderJournal() {
  ClearScreen();
  DrawMap();
  MouseRender();
  Flip();
}

void KelJournal::JournalLogic() {
  if (MouseButton != 1) return;
  const int32_t x = MouseX, y = MouseY;
  bool waits = false;
  bool paged = false;  // JournalEntry was called: the text starts at its top
  const JournalRecord& e = Entries(CurrentEntry);
  if (In(y, 336, 355)) {
    if (In(x, 516, 535)) {
      if (TextScroll < 0) TextScroll += 2;
      SetText(CurrentEntry);
    } else if (In(x, 536, 555)) {
      if (std::abs(TextScroll) < TextScrollMax) TextScroll -= 2;
      SetText(CurrentEntry);
    } else if (In(x, 556, 575)) {
      if (Indoors == kFalse) ScrollX = ScrollY = 0;
    } else if (In(x, 576, 595)) {
      if (e.Marker.X > 0) {
        ScrollX = int32_t{e.Marker.X} - PartyMapX;
        ScrollY = int32_t{e.Marker.Y} - PartyMapY;
      }
    }
  } else if (In(y, 356, 375)) {
    if (In(x, 516, 535)) {
      JournalEntry(true, true, false), paged = waits = true;
    } else if (In(x, 536, 555)) {
      JournalEntry(false, false, false), paged = waits = true;
    } else if (In(x, 556, 575)) {
      JournalEntry(true, false, false), paged = waits = true;
    } else if (In(x, 576, 595)) {
      JournalEntry(true, false, true), paged = waits = true;
    }
  } else if (In(y, 376, 395)) {
    waits = true;
    if (In(x, 516, 556)) {
      if (ViewTab == kFalse) {
        ViewTab = kTrue;
        JournalEntry(true, true, false), paged = true;
      }
    } else if (In(x, 557, 595)) {
      if (ViewTab != kFalse) {
        ViewTab = kFalse;
        JournalEntry(true, true, false), paged = true;
      }
    }
  } else if (In(y, 398, 417)) {
    if (In(x, 506, 525) && PartyMapY + ScrollY > -225) ScrollY -= 3;
  } else if (In(y, 418, 437)) {
    if (In(x, 486, 505)) {
      if (PartyMapX + ScrollX > -225) ScrollX -= 3;
    } else if (In(x, 506, 525)) {
      ShowPortals = ShowPortals == kFalse ? kTrue : kFalse;
      JournalShowPortals = ShowPortals;
      waits = true;
    } else if (In(x, 526, 545)) {
      if (PartyMapX + ScrollX < 1190) ScrollX += 3;
    }
  } else if (In(y, 438, 457)) {
    if (In(x, 506, 525)) {
      if (PartyMapY + ScrollY < 1190) ScrollY += 3;
    } else if (In(x, 576, 616)) {
      JournalLastEntry = CurrentEntry;
      JournalLastTab = ViewTab;
      ExitJournal = kTrue;
      waits = true;
    }
  }
  if (paged) {
    TextScroll = 0;
    SetText(CurrentEntry);
  }
  if (waits) WaitMouseRelease();
}

}  // namespace kel
