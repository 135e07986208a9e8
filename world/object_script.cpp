// The object script interpreter: the shared engine with the object action
// table (chests, portals, the spell shop, scrolls, levers, orb holders).
#include <optional>

#include "base/checked.h"
#include "base/errors.h"
#include "party/spell_list.h"
#include "state/globals.h"
#include "world/map_state.h"
#include "world/script_run.h"
#include "world/script_services.h"
#include "world/scripts.h"

namespace kel {

namespace {

constexpr int16_t kActivePortal = 459;
constexpr int16_t kHolderWithOrb = 546;
constexpr int16_t kEmptyHolder = 547;

// Spell scroll: a spell not known yet becomes known and, when the spell
// list has room, takes a place in it.
Ending SpellScroll(ScriptRun& run, const ScriptField& spell) {
  if (run.Ended()) return Ending::Finish;
  int16_t s = -1;
  if (!run.g.Step([&] {
        s = spell.I16();
        if (s < 0 || s > 29) Raise(ErrorCode::OutOfRange, "spell number");
      })) {
    return Ending::Finish;
  }
  std::string name = Spells(s).Name.Trimmed();
  if (Spells(s).Known == 1) {
    run.Say("@ finds a copy of the " + name +
            " spell. Since he already knows the spell, he puts it back.");
    return Ending::Finish;
  }
  Spells(s).Known = 1;
  run.g.Step([&] {
    int16_t p = SpellFreeSlot();
    if (p != -1) SpellList(p) = s;
  });
  run.Say("@ finds a copy of the " + name + " spell and quickly transcribes it to his spellbook.");
  return Ending::Tail;
}

// Orb holder: takes an orb out of a full holder or puts one into an empty
// one, and opens or closes the two objects it works. Never the tail.
Ending OrbHolder(ScriptRun& run, int16_t self) {
  ScriptField& f = run.Operand(ScriptArg1);
  if (run.Ended()) return Ending::Finish;
  if (Objects(self).Graphic == kHolderWithOrb) {
    run.g.Step([&] { Flags(f.I32()) = Add16(Flags(f.I32()), 1); });
    Objects(self).Graphic = kEmptyHolder;
  } else {
    if (run.g.Test([&] { return Flags(f.I32()) == 0; })) {
      run.Say("The container is empty. You need to find one of the blue orbs.");
      return Ending::Finish;
    }
    run.g.Step([&] { Flags(f.I32()) = Sub16(Flags(f.I32()), 1); });
    Objects(self).Graphic = kHolderWithOrb;
  }
  ScriptField a = run.Operand(ScriptArg1);
  ScriptField b = run.Operand(ScriptArg2);
  if (run.Ended()) return Ending::Finish;
  run.g.Step([&] {
    int16_t to = Objects(a.I32()).Active == 0 ? 1 : 0;
    Objects(a.I32()).Active = to;
    Objects(b.I32()).Active = to;
  });
  return Ending::Finish;
}

Ending ObjectAction(ScriptRun& run, int16_t self) {
  ScriptReader& r = run.r;
  ScriptField& a1 = ScriptArg1;
  ScriptField& a2 = ScriptArg2;
  auto Leaves = [&] {
    if (!run.Ended()) run.g.Step([&] { Objects(self).Active = 0; });
  };
  auto Shows = [&](const ScriptField& gr) {
    if (!run.Ended()) run.g.Step([&] { Objects(self).Graphic = gr.I16(); });
  };
  auto SetGraphic = [&](const ScriptField& o, const ScriptField& gr) {
    if (!run.Ended()) run.g.Step([&] { Objects(o.I32()).Graphic = gr.I16(); });
  };
  auto ToggleEach = [&](int n) {
    for (int i = 0; i < n; ++i) run.ToggleObject(run.Operand(a1));
  };
  run.Operand(ScriptValue);
  int16_t code = -1;
  run.g.Step([&] { code = ScriptValue.I16(); });
  // Codes 1..8, 10..13, 22, 24 and 25 act as in the other table.
  if (std::optional<Ending> shared = run.SharedAction(code, Leaves)) return *shared;
  switch (code) {
    case 9:
      // This message quotes the amount as the file writes it.
      run.Operand(a1);
      if (run.Ended()) return Ending::Finish;
      if (!run.Pay(a1)) {
        run.Say("What are you thinking!!!  You don't have " + a1.text +
                " gold.  Don't you fool feelish, eh moron?");
        return Ending::Finish;
      }
      return Ending::Tail;
    case 14:
      run.Operand(a1);
      run.Operand(a2);
      run.Operand(ScriptArg3);
      run.Teleport(a1, a2, ScriptArg3, true);
      return Ending::Tail;
    case 15: Shows(run.Operand(a1)); return Ending::Tail;
    case 16: {
      run.Operand(a1);  // read and not used
      if (run.Ended()) return Ending::Finish;
      ScriptField stone;
      stone.value = kPortalStone;
      if (!run.TakeItem(stone)) {
        run.Say("You need a portal stone to activate the portal.");
        return Ending::Finish;
      }
      Objects(self).Graphic = kActivePortal;
      return Ending::Tail;
    }
    case 17: run.g.Step([&] { BuySpell(r); }); return Ending::Tail;
    case 18:
    case 19:
    case 20:
    case 21: ToggleEach(code - 17); return Ending::Tail;
    case 23:
    case 32:
      run.Operand(a1);
      run.Operand(a2);
      run.ToggleElsewhere(a1, a2, false);
      return Ending::Tail;
    case 27:
      run.Operand(a1);
      SetGraphic(a1, run.Operand(a2));
      return Ending::Tail;
    case 28:
      run.Operand(a1);
      SetGraphic(a1, run.Operand(a2));
      run.Operand(a1);
      SetGraphic(a1, run.Operand(a2));
      return Ending::Tail;
    case 29: return SpellScroll(run, run.Operand(a1));
    case 33:
      if (run.Battle(run.Operand(a1))) return Ending::Stop;  // the graphic is not read
      Shows(run.Operand(a2));
      return Ending::Tail;
    case 34: return OrbHolder(run, self);
    default:  // 0 and the codes without an object action
      return Ending::Tail;
  }
}

}  // namespace

void ObjectScript(int16_t map, int16_t object) {
  RunScript("ObjectScript", {"\\data\\osc.dat", "osc", "No OBJ script found. Please report bug."},
            map, object, [&](ScriptRun& run) { return ObjectAction(run, object); });
}

}  // namespace kel
