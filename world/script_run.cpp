/*
 * Carries out script entries from a stream of fields read strictly in order. RunScript opens the
 * stream at a map's section, FindEntry moves it to the action of an entry that applies, the
 * interpreter's callback reads the operands, and Tail and Finish read on from there, so each step
 * must leave the stream just after its own fields. Operands pass through shared scratch fields
 * that later reads overwrite. The item, gold, map and fight effects check Ended first, so an entry
 * cut off by the end of the file does not act on missing operands.
 */
#include "world/script_run.h"

#include <utility>

#include "base/errors.h"
#include "base/rounding.h"
#include "display/dialogs.h"
#include "party/calc_stats.h"
#include "state/globals.h"
#include "world/collide.h"
#include "world/journal.h"
#include "world/map_files.h"
#include "world/map_state.h"
#include "world/script_services.h"
#include "world/world_view.h"

namespace kel {

namespace {

// Searching for 0 finds the first empty place. The comparison is made in double, so an operand
// with a fraction matches no place.
int FirstPlaceHolding(double item) {
  for (int i = 0; i < 40; ++i) {
    if (PartyItems(i) == item) return i;
  }
  return -1;
}

}  // namespace

int16_t MapOperand(const ScriptField& map) {
  int16_t m = RoundTo16(map.value - 1);
  if (m < 0 || m >= kMapCount) Raise(ErrorCode::OutOfRange, "map operand");
  return m;
}

bool ScriptRun::Open(std::string_view file, std::string_view indexName, int16_t map) {
  int32_t pos = SeekIDX(indexName, map);
  return g.Step([&] {
    r = ScriptReader::Open(file);
    if (!r.SeekByte(pos)) Raise(ErrorCode::BadRecord, "no section for the map");
  });
}

ScriptField& ScriptRun::Operand(ScriptField& into) {
  g.Step([&] { r.Read(into); });
  return into;
}

// One check after both reads is enough, because a file that runs out at the flag is still
// exhausted after the value.
bool ScriptRun::Pair(ScriptField& flag, ScriptField& value) {
  Operand(flag);
  Operand(value);
  return !r.Exhausted();
}

bool ScriptRun::FindEntry(std::string_view notFound) {
  // A count as a loop bound; one that is no 32-bit number reads no pairs.
  auto Count = [&] {
    int32_t c = 0;
    Operand(ScriptValue);
    g.Step([&] { c = ScriptValue.I32(); });
    return c;
  };
  // A pair's test; a flag index outside 0..299 fails the test's step, which
  // counts as the test having held.
  auto Holds = [&] { return Flags(ScriptArg1.I32()) == ScriptArg2.value; };
  // Not a spare negation of Holds: a test that errors counts as true, so a bad flag index counts
  // as failing in All and Any but as holding in NotAll and None. In each group it speaks against
  // the entry.
  auto Fails = [&] { return !(Flags(ScriptArg1.I32()) == ScriptArg2.value); };
  for (;;) {
    if (r.AtEnd()) return false;
    Operand(ScriptToken);
    if (r.Exhausted()) return false;
    if (ScriptToken == "blank") {
      Say(std::string(notFound));
      return false;
    }
    // Skips field by field to the next entry mark. This lets the rejections below leave an entry
    // half read, with its remaining pairs, operands and texts passed over here.
    if (!(ScriptToken == "*")) continue;
    Operand(ScriptValue);
    if (r.Exhausted()) return false;
    if (ScriptValue.value != index_) continue;

    // All: stops at the first pair that fails.
    bool applies = true;
    int32_t c = Count();
    for (int32_t i = 0; i < c; ++i) {
      if (!Pair(ScriptArg1, ScriptArg2)) return false;
      if (g.Test(Fails)) {
        applies = false;
        break;
      }
    }
    if (!applies) continue;
    // Any: every pair read; fails when none holds.
    c = Count();
    int32_t failing = 0;
    for (int32_t i = 0; i < c; ++i) {
      if (!Pair(ScriptArg1, ScriptArg2)) return false;
      if (g.Test(Fails)) ++failing;
    }
    // With two pairs, one failing still passes and two failing reject the entry; an empty group
    // passes.
    if (c > 0 && failing == c) continue;
    // NotAll: every pair read; fails when all hold.
    c = Count();
    int32_t holding = 0;
    for (int32_t i = 0; i < c; ++i) {
      if (!Pair(ScriptArg1, ScriptArg2)) return false;
      if (g.Test(Holds)) ++holding;
    }
    if (c > 0 && holding == c) continue;
    // None: stops at the first pair that holds.
    c = Count();
    for (int32_t i = 0; i < c; ++i) {
      if (!Pair(ScriptArg1, ScriptArg2)) return false;
      if (g.Test(Holds)) {
        applies = false;
        break;
      }
    }
    if (!applies) continue;
    // Counts read past the end become 0 and would let the groups pass, so a cut-off entry is
    // refused here. Otherwise every group has been read in full and the action comes next.
    if (r.Exhausted()) return false;
    return true;
  }
}

void ScriptRun::ShowTexts(const ScriptField& count) {
  int32_t n = 0;
  g.Step([&] { n = count.I32(); });
  for (int32_t i = 0; i < n; ++i) {
    ScriptField text;
    // A text the file no longer holds is not shown at all.
    if (!g.Step([&] { r.Read(text); }) || r.Exhausted()) return;
    Say(text.text);
  }
}

void ScriptRun::Texts(ScriptField& count) {
  Operand(count);
  ShowTexts(count);
}

// Order matters: flags, optional journal block, texts. For example, the fields 1, 12, 1, 2 and two
// texts set flag 12 to 1 and show both texts; a -1 in place of the 2 runs the journal first and
// reads the text count after it.
void ScriptRun::Tail() {
  Operand(ScriptValue);
  int32_t f = 0;
  g.Step([&] { f = ScriptValue.I32(); });
  for (int32_t i = 0; i < f; ++i) {
    if (!Pair(ScriptArg1, ScriptArg2)) return;
    g.Step([&] { Flags(ScriptArg1.I32()) = ScriptArg2.I16(); });
  }
  Operand(ScriptValue);
  if (ScriptValue.value == -1) {
    // The journal block comes before the texts; the count follows it.
    g.Step([&] {
      KelJournal journal;
      journal.JournalScript(r);
    });
    Operand(ScriptValue);
  }
  ShowTexts(ScriptValue);
}

// Looks at a single field: only a "%" right at the current position starts a cut scene.
void ScriptRun::Finish() {
  if (r.AtEnd()) return;
  Operand(ScriptValue);
  if (!(ScriptValue == "%")) return;
  Operand(ScriptArg1);
  if (r.Exhausted()) return;
  g.Step([&] { CutScene(ScriptArg1.I16()); });
}

void ScriptRun::Stop() { PartyDied = 0; }

void ScriptRun::Say(const std::string& text) { DisplayText(text); }

bool ScriptRun::GiveItem(const ScriptField& item) {
  if (Ended()) return false;
  int place = FirstPlaceHolding(0);
  if (place < 0) {
    Say(kNoRoomMessage);
    return false;
  }
  g.Step([&] { PartyItems(place) = item.I16(); });
  return true;
}

// An exhausted file reports the item as held, so that action 13 looks on and the search ends
// instead of running the tail.
bool ScriptRun::Holds(const ScriptField& item) {
  return Ended() || FirstPlaceHolding(item.value) >= 0;
}

bool ScriptRun::TakeItem(const ScriptField& item) {
  if (Ended()) return false;
  int place = FirstPlaceHolding(item.value);
  if (place < 0) return false;
  PartyItems(place) = 0;
  return true;
}

bool ScriptRun::ReplaceItem(const ScriptField& item, const ScriptField& newItem) {
  if (Ended()) return false;
  int place = FirstPlaceHolding(item.value);
  if (place < 0) return false;
  g.Step([&] { PartyItems(place) = newItem.I16(); });
  return true;
}

void ScriptRun::AddGold(double amount) {
  if (Ended()) return;
  g.Step([&] { Gold = RoundTo32(Gold + amount); });
}

// A price equal to Gold is accepted: 100 of 100 leaves 0.
bool ScriptRun::Pay(const ScriptField& amount) {
  if (Ended()) return false;
  if (amount.value > Gold) return false;
  AddGold(-amount.value);
  return true;
}

bool ScriptRun::Buy(const ScriptField& price, const ScriptField& item) {
  if (Ended()) return false;
  if (price.value > Gold) {
    Say(kTooPoorMessage);
    return false;
  }
  // The item is placed before the gold is taken, so a full inventory costs nothing.
  if (!GiveItem(item)) return false;
  AddGold(-price.value);
  return true;
}

void ScriptRun::Teleport(const ScriptField& map, const ScriptField& x, const ScriptField& y,
                         bool jumpCamera) {
  if (Ended()) return;
  int16_t target = 0, px = 0, py = 0;
  // All three operands are converted before anything changes; one bad operand leaves the party
  // where it is.
  if (!g.Step([&] {
        target = MapOperand(map);
        px = x.I16();
        py = y.I16();
      })) {
    return;
  }
  // Must come before MapNo changes, while the working copies still belong to the map being left.
  StoreTempData(MapNo);
  PlayerX = px;
  PlayerY = py;
  MapNo = target;
  MapLoad(MapNo);
  if (!jumpCamera) return;
  g.Step([] {
    PanCamera(PlayerX, PlayerY, 2528, 3072);
    CameraLogic();
  });
  // WorldRender draws layers up to TopLayer, so 2 leaves layer 3 undrawn.
  TopLayer = Collide(PlayerX, PlayerY, 3, 3) != 0 ? 2 : 3;
}

void ScriptRun::ToggleElsewhere(const ScriptField& map, const ScriptField& which, bool npc) {
  if (Ended()) return;
  int16_t target = 0;
  if (!g.Step([&] { target = MapOperand(map); })) return;
  StoreTempData(MapNo);
  MapLoad(target);
  // Only a block that really came from the other map is changed and
  // stored, so the map that was current never lands in another's place.
  g.Step([&] {
    if ((npc ? NPCsOfMap : ObjectsOfMap) != target)
      Raise(ErrorCode::BadRecord, "other map not loaded");
    if (npc) {
      Toggle(NPCs(which.I32()).Active);
    } else {
      Toggle(Objects(which.I32()).Active);
    }
    StoreTempData(target);
  });
  // Runs even when the step above failed, since the working copies must match MapNo again.
  MapLoad(MapNo);
}

void ScriptRun::ToggleObject(const ScriptField& object) {
  if (Ended()) return;
  g.Step([&] { Toggle(Objects(object.I32()).Active); });
}

bool ScriptRun::Fight() {
  Operand(ScriptArg1);
  // The text count goes through ScriptArg2, which the record then overwrites: -1, 1, a text, 7
  // shows the text and fights record 7, while any other marker is followed directly by the record.
  if (ScriptArg1.value == -1) Texts(ScriptArg2);
  Operand(ScriptArg2);
  return Battle(ScriptArg2);
}

bool ScriptRun::Battle(const ScriptField& record) {
  if (Ended()) return false;
  int16_t rec = 0;
  if (!g.Step([&] { rec = record.I16(); })) return false;
  g.Step([&] { ScriptFightsService->Fight(rec); });
  return PartyDied > 0;
}

// Calls `leaves` only once the effect has succeeded. Finish ends the search without a tail, while
// LookOn lets a later entry apply, as when the party lacks the item.
std::optional<Ending> ScriptRun::SharedAction(int16_t code, const std::function<void()>& leaves) {
  ScriptField& a1 = ScriptArg1;
  ScriptField& a2 = ScriptArg2;
  switch (code) {
    case 1: leaves(); return Ending::Tail;
    case 2:
    case 3:
      if (!GiveItem(Operand(a1))) return Ending::Finish;
      if (code == 2) leaves();
      return Ending::Tail;
    case 4:
    case 5:
      if (!TakeItem(Operand(a1))) return Ending::LookOn;
      if (code == 4) leaves();
      return Ending::Tail;
    case 6:
    case 7:
      AddGold(Operand(a1).value);
      if (code == 6) leaves();
      return Ending::Tail;
    case 8:
      Operand(a1);
      // Pay also returns false for an exhausted file; without this check the party would be told
      // it is too poor.
      if (Ended()) return Ending::Finish;
      if (!Pay(a1)) {
        Say(kTooPoorMessage);
        return Ending::Finish;
      }
      leaves();
      return Ending::Tail;
    case 10:
      Operand(a1);
      Operand(a2);
      return ReplaceItem(a1, a2) ? Ending::Tail : Ending::Finish;
    case 11:
      Operand(a1);
      Operand(a2);
      return Buy(a1, a2) ? Ending::Tail : Ending::Finish;
    case 12:
      Operand(a1);
      Operand(a2);
      if (!TakeItem(a1)) return Ending::LookOn;
      AddGold(a2.value);
      return Ending::Tail;
    case 13: return Holds(Operand(a1)) ? Ending::LookOn : Ending::Tail;
    case 22:
    case 25:
      if (Fight()) return Ending::Stop;
      if (code == 22) leaves();
      return Ending::Tail;
    case 24: g.Step([] { RestParty(); }); return Ending::Tail;
    default: return std::nullopt;
  }
}

// Handles one applying entry at most. When none applies, Finish still runs, so a "%" after the
// section's "blank" can start a cut scene; a lost fight returns before that.
void RunScript(std::string logName, const ScriptFile& file, int16_t map, int16_t index,
               const std::function<Ending(ScriptRun&)>& action) {
  ScriptRun run(std::move(logName), index);
  if (!run.Open(file.path, file.indexName, map)) return;
  for (;;) {
    if (!run.FindEntry(file.notFound)) break;
    const Ending e = action(run);
    if (e == Ending::LookOn) continue;
    if (e == Ending::Stop) {
      run.Stop();
      return;
    }
    if (e == Ending::Tail) run.Tail();
    break;
  }
  run.Finish();
}

}  // namespace kel
