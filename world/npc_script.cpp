// The NPC script interpreter: the shared engine with the NPC action table.
#include <optional>

#include "state/globals.h"
#include "world/map_state.h"
#include "world/script_run.h"
#include "world/script_services.h"
#include "world/scripts.h"

namespace kel {

namespace {

// Runs one action: reads the action code, offers it to the shared table, then to the NPC codes
// below. Operands come from the script in sequence into shared scratch fields, so the order of the
// Operand calls is the file format.
Ending NPCAction(ScriptRun& run, int16_t npc) {
  ScriptReader& r = run.r;
  ScriptField& a1 = ScriptArg1;
  ScriptField& a2 = ScriptArg2;
  // Does nothing once the run has ended, so a script that breaks off while its operands are read
  // leaves the NPC active.
  auto Leaves = [&] {
    if (!run.Ended()) run.g.Step([&] { NPCs(npc).Active = 0; });
  };
  auto ObjectGone = [&](const ScriptField& o) {
    if (!run.Ended()) run.g.Step([&] { Objects(o.I32()).Active = 0; });
  };
  auto SetGraphic = [&](const ScriptField& o, const ScriptField& gr) {
    if (!run.Ended()) run.g.Step([&] { Objects(o.I32()).Graphic = gr.I16(); });
  };
  run.Operand(ScriptValue);
  // Stays -1 when the conversion fails; no case below matches that, so the switch would fall to
  // default.
  int16_t code = -1;
  run.g.Step([&] { code = ScriptValue.I16(); });
  // Codes 1..8, 10..13, 22, 24 and 25 act as in the other table.
  if (std::optional<Ending> shared = run.SharedAction(code, Leaves)) return *shared;
  switch (code) {
    case 9:
      run.Operand(a1);
      if (run.Ended()) return Ending::Finish;
      if (!run.Pay(a1)) {
        run.Say(kTooPoorMessage);
        return Ending::Finish;
      }
      return Ending::Tail;
    case 14:
    case 31:
      run.Operand(a1);
      run.Operand(a2);
      run.Operand(ScriptArg3);
      // Code 31 is code 14 with the NPC deactivated before the teleport; the last argument is true
      // only for 14.
      if (code == 31) Leaves();
      run.Teleport(a1, a2, ScriptArg3, code == 14);
      return Ending::Tail;
    case 15:
      run.g.Step([&] { Shopping(r); });
      run.Texts(ScriptValue);
      return Ending::Finish;
    case 16: run.g.Step([&] { Inn(r); }); return Ending::Tail;
    case 17: {
      run.Operand(a1);
      run.Operand(a2);
      int16_t kind = 0, price = 0;
      // Both conversions share one step, so training starts only when kind and price are both
      // valid.
      if (!run.Ended() && run.g.Step([&] {
            kind = a1.I16();
            price = a2.I16();
          })) {
        run.g.Step([&] { TrainSkill(kind, price); });
      }
      return Ending::Tail;
    }
    case 18: run.ToggleObject(run.Operand(a1)); return Ending::Tail;
    // Both operands pass through a1, so the first object must be toggled before the second is
    // read.
    case 19:
      run.ToggleObject(run.Operand(a1));
      run.ToggleObject(run.Operand(a1));
      return Ending::Tail;
    case 23:
    case 32:
      run.Operand(a1);
      run.Operand(a2);
      run.ToggleElsewhere(a1, a2, code == 23);
      return Ending::Tail;
    case 26:
      Leaves();
      ObjectGone(run.Operand(a1));
      return Ending::Tail;
    case 28:
      run.Operand(a1);
      run.Operand(a2);
      // The first pair is applied here because the next two reads overwrite a1 and a2.
      SetGraphic(a1, a2);
      run.Operand(a1);
      run.Operand(a2);
      SetGraphic(a1, a2);
      return Ending::Tail;
    case 30: {
      ScriptField object = run.Operand(a1);  // the fight may use the scratch fields
      // On Stop, the NPC and the object both stay active.
      if (run.Battle(run.Operand(a2))) return Ending::Stop;
      Leaves();
      ObjectGone(object);
      return Ending::Tail;
    }
    default:  // 0 and the codes without an NPC action
      return Ending::Tail;
  }
}

}  // namespace

// npc goes to RunScript and also, through the lambda, to NPCAction, where it indexes NPCs.
void NPCScript(int16_t map, int16_t npc) {
  RunScript("NPCScript", {"\\data\\tlk.dat", "tlk", "No NPC script found. Please report bug."}, map,
            npc, [&](ScriptRun& run) { return NPCAction(run, npc); });
}

}  // namespace kel
