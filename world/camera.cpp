// The view's geometry and the camera: PanCamera aims it, CameraLogic moves
// it one step.
#include <cstdlib>

#include "base/checked.h"
#include "base/rounding.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/view_state.h"
#include "world/world_view.h"

namespace kel {

// Fixes the view at 17 x 12 cells of 32 pixels; PanCamera derives its aim and limits from these
// values, so this must run first.
void SetViewStart() {
  ViewCols = 17;
  ViewRows = 12;
  ViewLeft = 48;
  ViewTop = 48;
  MapWidth = 96;
  MapHeight = 96;
}

void PanCamera(int16_t X, int16_t Y, int16_t StepX, int16_t StepY) {
  Guard g("PanCamera");
  // The party's sprite comes to stand near the middle of the view.
  g.Step([&] { CamTargetX = RoundTo16(X - (ViewCols / 2.0) * 32 + 1); });
  // With 12 rows the offset is 192 - 1, so Y 1504 aims at 1313.
  g.Step([&] { CamTargetY = RoundTo16(Y - (ViewRows / 2.0) * 32 + 1); });
  g.Step([&] {
    CamStepX = StepX;
    CamStepY = StepY;
  });
  g.Step([] {
    if (CamTargetX < 0) CamTargetX = 0;
    if (CamTargetY < 0) CamTargetY = 0;
  });
  g.Step([] {
    // For 96 columns and a 17-column view the limit is (96 - 17 - 2) * 32 = 2464.
    int16_t maxX = Mul16(Sub16(Sub16(MapWidth, ViewCols), 2), 32);
    if (CamTargetX > maxX) CamTargetX = maxX;
  });
  g.Step([] {
    int16_t maxY = Mul16(Sub16(Sub16(MapHeight, ViewRows), 2), 32);
    if (CamTargetY > maxY) CamTargetY = maxY;
  });
}

void CameraLogic() {
  Guard g("CameraLogic");
  g.Step([] {
    // Cutting the step to the distance left makes the camera land exactly: 10 pixels at step 4 go
    // 4, 4, 2. The cut step stays stored and is 0 on arrival, so a new glide needs PanCamera to
    // set it again.
    int16_t dx = To16(std::abs(CamTargetX - CamX));
    if (dx < CamStepX) CamStepX = dx;
    int16_t dy = To16(std::abs(CamTargetY - CamY));
    if (dy < CamStepY) CamStepY = dy;
  });
  g.Step([] {
    if (CamTargetX < CamX) CamX = Sub16(CamX, CamStepX);
    if (CamTargetX > CamX) CamX = Add16(CamX, CamStepX);
  });
  g.Step([] {
    if (CamTargetY < CamY) CamY = Sub16(CamY, CamStepY);
    if (CamTargetY > CamY) CamY = Add16(CamY, CamStepY);
  });
}

}  // namespace kel
