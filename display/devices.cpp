#include "display/devices.h"

#include "base/checked.h"
#include "base/errors.h"
#include "base/rounding.h"
#include "display/display_state.h"
#include "display/drawing.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files/guard.h"
#include "platform/files/textfields.h"
#include "state/globals.h"

namespace kel {

namespace {

platform::Display& Dev() {
  if (!DD) Raise(ErrorCode::ObjectNotSet, "display");
  return *DD;
}

void Acquire() {
  InputAcquired = true;
  platform::CurrentBackend().SetMouseAcquired(true);
}

// Restores the display after it was given back outside the exploration
// loop: surfaces, input, and the pictures (through PictureReloadService).
void RestoreAfterLoss() {
  Guard g("RestoreDisplay");
  g.Step([] {
    if (Dev().RestoreAllSurfaces() != platform::kOk) Raise(ErrorCode::SurfaceLost);
  });
  g.Step([] { Acquire(); });
  g.Step([] { PictureReloadService->ReloadPictures(); });
}

// Waits, serving the window system, until the display is ready again. The
// display's status alone never turns ready while the display is away, so
// the wait yields and restores the display when it comes back: a screen
// outside the exploration loop goes on.
void WaitForDisplay() {
  while (Dev().GetFlipStatus() != platform::kOk && Dev().GetBltStatus() != platform::kOk) {
    YieldToSystem();
    if (ExclusiveMode()) RestoreAfterLoss();
  }
}

}  // namespace

void LoadPaletteFile() {
  Guard g("DirectXInit");
  TextReader r;
  g.Step([&] { r = TextReader::Open("\\gfx\\kelgame.pal"); });
  for (int i = 0; i < 256; ++i) {
    // One step per colour: a bad field fails the step, the colour's later
    // values stay as they were, and the next colour starts after it.
    g.Step([&] {
      uint8_t* channels[3] = {&Pal[static_cast<size_t>(i)].red, &Pal[static_cast<size_t>(i)].green,
                              &Pal[static_cast<size_t>(i)].blue};
      for (uint8_t* c : channels) {
        bool found = false;
        double v = LeadingNumber(r.ReadField().text, &found);
        if (!found) Raise(ErrorCode::TypeMismatch);
        int16_t n = RoundTo16(v);
        if (n < 0 || n > 255) Raise(ErrorCode::Overflow);
        *c = static_cast<uint8_t>(n);
      }
    });
  }
}

void DirectXInit() {
  Guard g("DirectXInit");
  g.Step([] { DD = std::make_unique<platform::Display>(); });
  // Cooperative level and display mode: the backend opened the display at
  // 640 x 480 x 8 in the step above.
  g.Step([] {
    Primary = Dev().Primary();
    BackBuffer = Dev().BackBuffer();
  });
  g.Step([] { Need(BackBuffer).SetForeColor(platform::RGBValue(255, 255, 255)); });
  g.Step([] { Need(BackBuffer).SetFontTransparency(true); });
  g.Step([] {
    Font.Bold = false;
    Font.Size = 10;
    Font.Name = "Courier New";
    Need(BackBuffer).SetFont(Font.Name, Font.Size, Font.Bold);
  });
  g.Step([] {
    ScreenRect.Right = 640;
    ScreenRect.Bottom = 480;
    // The whole 14 x 32 sample (right and bottom exclusive): the collision
    // test reads its border up to column 13 and row 31.
    CollideRect = Rect{0, 0, 14, 32};
  });
  g.Step([] { CollideScreen = Dev().CreateSurface(640, 480, "CollideScreen"); });
  g.Step([] { ScreenSave = Dev().CreateSurface(640, 480, "ScreenSave"); });
  g.Step([] { CollideSample = Dev().CreateSurface(14, 32, "CollideSample"); });
  // The keyboard is read in the background; the mouse belongs to the game
  // while its window is in front (relative motion, no system cursor).
  g.Step([] { Acquire(); });
  LoadPaletteFile();
  g.Step([] { Dev().SetPalette(Pal); });
  FrameTick = GameSpeed;
}

void DirectXDone() {
  Guard g("DirectXDone");
  g.Step([] {
    InputAcquired = false;
    platform::CurrentBackend().SetMouseAcquired(false);
  });
  g.Step([] {
    for (auto& s : TileSheet) s.reset();
    for (auto& s : CharSheet) s.reset();
    for (auto& s : BattleSheet) s.reset();
    for (auto& s : ObjSheet) s.reset();
    CursorSheet.reset();
    WindowSheet.reset();
    BackBuffer.reset();
    Primary.reset();
    ScreenSave.reset();
    ExtrasSheet.reset();
    for (auto& s : StatSheet) s.reset();
    BorderSheet.reset();
  });
  // The collision work surfaces outlive the display, to the program's end.
  g.Step([] { DD.reset(); });
}

int16_t ExclusiveMode() {
  int32_t status = 0;
  try {
    status = Dev().TestCooperativeLevel();
  } catch (const std::exception&) {
    LogCurrentException("ExclusiveMode");
    status = 0;
  }
  return status == 0 ? -1 : 0;
}

int16_t LostSurfaces() {
  Guard g("LostSurfaces");
  int16_t result = 0;
  while (ExclusiveMode() == 0) {
    g.Step([] { YieldToSystem(); });
    result = -1;
  }
  g.Step([] { YieldToSystem(); });
  if (result) {
    g.Step([] {
      if (Dev().RestoreAllSurfaces() != platform::kOk) Raise(ErrorCode::SurfaceLost);
    });
    g.Step([] { Acquire(); });
  }
  return result;
}

void Flip() {
  Guard g("Flip");
  g.Step([] { WaitForDisplay(); });
  g.Step([] {
    if (Dev().Flip() != platform::kOk) Raise(ErrorCode::SurfaceLost);
  });
}

void ClearScreen() {
  Guard g("ClearScreen");
  g.Step([] { WaitForDisplay(); });
  g.Step([] {
    int32_t st = Need(BackBuffer).BltColorFill(ScreenRect, 0);
    if (st != platform::kOk) Raise(static_cast<ErrorCode>(st));
  });
}

void SDelay(int32_t Ms) {
  Guard g("SDelay");
  g.Step([&] {
    // Milliseconds since the program started, in 64 bits: no sum here can
    // overflow, however long the game has run.
    int64_t start = platform::CurrentBackend().NowMs();
    while (platform::CurrentBackend().NowMs() <= start + Ms) {
    }
  });
}

void MouseGet() {
  Guard g("MouseGet");
  g.Step([] { MouseState = platform::CurrentBackend().ReadMouse(); });
  if (KeyCursorOn == 0) {
    g.Step([] {
      MouseX = Add16(MouseX, MouseState.dx);
      MouseY = Add16(MouseY, MouseState.dy);
    });
    g.Step([] {
      if (MouseX < MouseMinX) MouseX = MouseMinX;
      if (MouseX > MouseMaxX) MouseX = MouseMaxX;
      if (MouseY < MouseMinY) MouseY = MouseMinY;
      if (MouseY > MouseMaxY) MouseY = MouseMaxY;
    });
    g.Step([] {
      KeyCursorX = 0;
      KeyCursorY = 0;
    });
    g.Step([] {
      if (MouseState.buttons[0] != 0) {
        MouseButton = 1;
      } else if (MouseState.buttons[1] != 0) {
        MouseButton = 2;
      } else {
        MouseButton = 0;
      }
    });
  } else {
    g.Step([] {
      MouseX = Add16(320, KeyCursorX);
      MouseY = Add16(240, KeyCursorY);
    });
    g.Step([] { MouseButton = (KeyCursorX != 0 || KeyCursorY != 0) ? 1 : 0; });
  }
}

void MouseRangeSet(int16_t MinX, int16_t MinY, int16_t MaxX, int16_t MaxY) {
  MouseMinX = MinX;
  MouseMinY = MinY;
  MouseMaxX = MaxX;
  MouseMaxY = MaxY;
}

void MouseRender() {
  Guard g("MouseRender");
  g.Step([] {
    const SpriteRect& c = Cursors(CursorNo);
    Rect src{c.Left, c.Top, c.Right, c.Bottom};
    // Unclipped: a cursor reaching outside the back buffer is refused and
    // not drawn this frame.
    Need(BackBuffer)
        .BltFast(Sub16(MouseX, c.Sheet), Sub16(MouseY, c.Flag), Need(CursorSheet), src,
                 platform::kBltSrcColorKey | platform::kBltWait);
  });
}

void ReadKeyboard() { platform::CurrentBackend().ReadKeyboard(KeyState); }

void YieldToSystem() { platform::CurrentBackend().Yield(); }

void QueryMemory() {
  MemStatus = platform::CurrentBackend().QueryMemory();
  MemStatus.length = 32;
}

int64_t TotalMemory() { return MemStatus.totalPhysCount; }
int64_t AvailMemory() { return MemStatus.availPhysCount; }

}  // namespace kel
