// The commands of a cut scene, one guarded step each. Every operand of a
// command is read before any of it is applied, so a bad operand (an actor
// number outside 0..19, a value beyond 16 bits) costs that command only and
// never leaves its remaining operands to be read as commands.
#include "world/cut_scene_run.h"

#include <array>
#include <string>

#include "base/rounding.h"
#include "display/devices.h"
#include "platform/backend.h"
#include "platform/files/guard.h"
#include "platform/scan_codes.h"
#include "state/globals.h"
#include "world/credits.h"
#include "world/cut_moves.h"
#include "world/cut_render.h"
#include "world/cutscene_state.h"
#include "world/map_files.h"
#include "world/script_run.h"
#include "world/world_view.h"

namespace kel {

namespace {

CutActor& ActorOf(SceneState& s, const ScriptField& f) {
  const int32_t n = RoundTo32(f.value);
  return s.actors(n);  // outside 0..19 raises OutOfRange
}

// The keypad direction codes: 8 north, 6 east, 2 south, 4 west; any other
// code leaves the facing as it is.
void FaceBy(CutActor& a, const ScriptField& dir) {
  if (dir.value == 8) a.Facing = 8;
  if (dir.value == 6) a.Facing = 4;
  if (dir.value == 2) a.Facing = 0;
  if (dir.value == 4) a.Facing = 12;
}

template <size_t N>
std::array<ScriptField, N> ReadOperands(ScriptReader& in) {
  std::array<ScriptField, N> ops;
  for (ScriptField& f : ops) f = in.Next();
  return ops;
}

// Command 8: a frame per pass until Space or the left button, then until
// both are up again. Right clicks and other keys are ignored.
void WaitForSpace(Guard& g, const SceneState& s) {
  for (;;) {
    g.Step([&] { CutRender(s.actors, true); });
    g.Step([] { ReadKeyboard(); });
    g.Step([] { MouseGet(); });
    if (KeyState[key::kSpace] != 0 || MouseButton == 1) break;
  }
  for (;;) {
    g.Step([] { MouseGet(); });
    g.Step([] { ReadKeyboard(); });
    if (KeyState[key::kSpace] == 0 && MouseButton == 0) break;
  }
}

// Carries out one command whose field has been read; true when a frame
// follows it.
bool RunCommand(Guard& g, const std::string& cmd, ScriptReader& in, SceneState& s) {
  if (cmd == "0") {
    const auto ops = ReadOperands<1>(in);
    const ScriptField& map = ops[0];
    int16_t shown = 0;
    if (g.Step([&] { shown = MapOperand(map); })) MapLoad(shown);
  } else if (cmd == "1") {
    ScriptField text = in.Next();
    g.Step([&] { DisplayTextCS(text.text, s.actors); });
  } else if (cmd == "2") {
    const auto ops = ReadOperands<3>(in);
    const ScriptField& x = ops[0];
    const ScriptField& y = ops[1];
    const ScriptField& speed = ops[2];
    double rate = 0;
    int16_t tx = 0, ty = 0;
    if (!g.Step([&] {
          rate = GlideRate(speed.value, GameSpeed);
          tx = x.I16();
          ty = y.I16();
        })) {
      return false;
    }
    // A rate of 0 fails the counts (they keep their values); the aim and
    // the step 0 are still taken, so the camera stays where it is.
    g.Step([&] { s.glideX = GlideCountX(s.aimX, tx, rate); });
    g.Step([&] { s.glideY = GlideCountY(s.aimY, ty, rate); });
    s.aimX = tx;
    s.aimY = ty;
    g.Step([&] { s.camStep = RoundTo16(rate); });
    return false;
  } else if (cmd == "3") {
    const auto ops = ReadOperands<4>(in);
    const ScriptField& actor = ops[0];
    const ScriptField& sprite = ops[1];
    const ScriptField& x = ops[2];
    const ScriptField& y = ops[3];
    g.Step([&] {
      CutActor placed;
      placed.Sprite = sprite.I16();
      placed.X = placed.TargetX = x.I16();
      placed.Y = placed.TargetY = y.I16();
      placed.Step = 1;
      ActorOf(s, actor) = placed;
    });
    return false;
  } else if (cmd == "4") {
    const auto ops = ReadOperands<1>(in);
    const ScriptField& actor = ops[0];
    g.Step([&] { ActorOf(s, actor).Sprite = 0; });
    return false;
  } else if (cmd == "5") {
    const auto ops = ReadOperands<5>(in);
    const ScriptField& actor = ops[0];
    const ScriptField& dir = ops[1];
    const ScriptField& x = ops[2];
    const ScriptField& y = ops[3];
    const ScriptField& step = ops[4];
    g.Step([&] {
      CutActor& a = ActorOf(s, actor);
      const int16_t tx = x.I16(), ty = y.I16(), st = step.I16();
      a.TargetX = tx;
      a.TargetY = ty;
      a.Step = st;
      FaceBy(a, dir);
    });
  } else if (cmd == "6") {
    const auto ops = ReadOperands<2>(in);
    const ScriptField& actor = ops[0];
    const ScriptField& dir = ops[1];
    g.Step([&] { FaceBy(ActorOf(s, actor), dir); });
    return false;
  } else if (cmd == "7") {
    // nothing but the frame
  } else if (cmd == "8") {
    WaitForSpace(g, s);
  } else if (cmd == "9") {
    const auto ops = ReadOperands<2>(in);
    const ScriptField& x = ops[0];
    const ScriptField& y = ops[1];
    g.Step([&] {
      const int16_t tx = x.I16(), ty = y.I16();
      s.aimX = tx;
      s.aimY = ty;
      s.camStep = 5000;
      PanCamera(tx, ty, 5000, 5000);
    });
  } else if (cmd == "10") {
    RunWalksAndGlide(s);
  } else if (cmd == "11") {
    TopLayer = TopLayer == 2 ? int16_t{3} : int16_t{2};
  } else if (cmd == "12") {
    g.Step([] { Credits(); });
  } else if (cmd == "13") {
    QuitFlag = -1;
  } else if (cmd == "14") {
    const auto ops = ReadOperands<1>(in);
    const ScriptField& n = ops[0];
    g.Step([&] { CutSong = n.I16(); });
  }
  return true;
}

}  // namespace

void SceneFrame(const SceneState& s) {
  Guard g("CutScene");
  g.Step([&] { PanCamera(s.aimX, s.aimY, s.camStep, s.camStep); });
  g.Step([&] { CutRender(s.actors, true); });
}

int64_t RunWalksAndGlide(SceneState& s) {
  Guard g("CutScene");
  int64_t passes = 0;
  bool moving = true;
  while (moving) {
    ++passes;
    bool walkFrame = false;
    g.Step([&] {
      const int64_t now = platform::CurrentBackend().NowMs();
      if (now >= s.lastWalkTick + 60) {
        s.lastWalkTick = now;
        walkFrame = true;
      }
    });
    bool anyMoved = false;
    for (CutActor& a : s.actors) {
      const bool moves = a.Y != a.TargetY || a.X != a.TargetX;
      a.Y = StepToward(a.Y, a.TargetY, a.Step);
      a.X = StepToward(a.X, a.TargetX, a.Step);
      if (!moves) {
        a.Frame = 0;
      } else if (walkFrame) {
        a.Frame = static_cast<int16_t>(a.Frame >= 3 || a.Frame < 0 ? 0 : a.Frame + 1);
      }
      anyMoved = anyMoved || moves;
    }
    // A game speed below 1 (a damaged option) draws on every pass rather
    // than never, so the glide counts still run down.
    if (s.passes >= GameSpeed) {
      SceneFrame(s);
      s.passes = 0;
      s.glideX -= 1;
      s.glideY -= 1;
    }
    moving = anyMoved || s.glideX > -1 || s.glideY > -1;
    ++s.passes;
  }
  SceneFrame(s);
  s.passes = 0;
  return passes;
}

void RunSceneCommands(ScriptReader& in, SceneState& s) {
  Guard g("CutScene");
  for (;;) {
    std::string cmd;
    // The end of the file ends the scene as its "*" would (logged once, as
    // a read past the end): the closing steps then reload the party's map,
    // whatever command 0 showed.
    if (in.Exhausted()) return;
    if (!g.Step([&] { cmd = in.Next().text; }) || in.Exhausted()) return;
    if (cmd == "*") return;
    bool frame = false;
    g.Step([&] { frame = RunCommand(g, cmd, in, s); });
    if (frame) {
      SceneFrame(s);
      s.passes = 1;
    }
  }
}

}  // namespace kel
