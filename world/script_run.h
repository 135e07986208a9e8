// The engine that the NPC and the object script interpreters share: the
// search for a map section's first entry that applies, the entry's tail
// (flag assignments, a journal block, texts), the finishing step with its
// optional cut scene, and the actions both tables have in common. Each
// interpreter adds its file, its messages and its own action table.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/run_state.h"
#include "platform/files/guard.h"
#include "platform/files/script_reader.h"
#include "state/world_types.h"

namespace kel {

// How an action ends: the entry's tail, the finishing step, back to the
// search from the current position (the entry does not apply), or at once
// after a lost fight.
enum class Ending { Tail, Finish, LookOn, Stop };

// The scripts' third scratch field (the party's scratch fields are in
// state/script_state.h): the y operand of a teleport.
inline ScriptField ScriptArg3;

inline constexpr int16_t kPortalStone = 233;
inline const char* const kNoRoomMessage = "You have no room in your inventory, stupid!";
inline const char* const kTooPoorMessage =
    "What are you thinking!!!  You don't have quite that much gold.  Don't you fool feelish, eh "
    "moron?";

class ScriptRun {
 public:
  // `logName` is the guard's name ("NPCScript"), `index` the NPC's or the
  // object's index that entries are matched against.
  ScriptRun(std::string logName, int16_t index) : g(std::move(logName)), index_(index) {}

  // Opens the script file at the map's section. A missing file, or an
  // index line that is missing, below 1 or past the end of the file, is
  // logged and nothing runs: reading from anywhere else would run another
  // map's entries.
  bool Open(std::string_view file, std::string_view indexName, int16_t map);

  // Looks for the next entry of this index whose four condition groups
  // hold. False at the end of the file or at the section's "blank" (which
  // shows `notFound`).
  bool FindEntry(std::string_view notFound);

  // The tail, the finishing step, and the stop after a lost fight.
  void Tail();
  void Finish();
  void Stop();

  // True once the file ran out inside the entry: an action whose operands
  // it no longer holds has no effect, and nothing more is shown.
  bool Ended() const { return r.Exhausted(); }

  // Reads an operand into a scratch field; a failed read is logged and
  // leaves the field empty.
  ScriptField& Operand(ScriptField& into);
  // Reads a text count into `count`, then that many texts, each shown in
  // the message box.
  void Texts(ScriptField& count);

  // --- effects shared by both action tables ---
  // Actions 2/3: the first empty inventory place receives the item; false
  // (after the "no room" message) when there is none.
  bool GiveItem(const ScriptField& item);
  // Actions 4/5/12: the first place holding the item is emptied; false
  // when the item is held nowhere.
  bool TakeItem(const ScriptField& item);
  bool Holds(const ScriptField& item);
  // Action 10: the first place holding the item receives the new item;
  // false when the item is held nowhere.
  bool ReplaceItem(const ScriptField& item, const ScriptField& newItem);
  void AddGold(double amount);
  // Actions 8/9/11: true when amount <= Gold (then taken).
  bool Pay(const ScriptField& amount);
  // Action 11: buy an item for a price; false after either message.
  bool Buy(const ScriptField& price, const ScriptField& item);
  // Teleport to the 1-based map operand at (x, y). `jumpCamera`: aim the
  // camera at the party and set TopLayer from the roof test (action 14).
  void Teleport(const ScriptField& map, const ScriptField& x, const ScriptField& y,
                bool jumpCamera);
  // Actions 23/32: toggles NPC or object `which` of another map in the
  // working copies, the current map stored first and reloaded after.
  void ToggleElsewhere(const ScriptField& map, const ScriptField& which, bool npc);
  void ToggleObject(const ScriptField& object);
  // Actions 22/25: the marker, the texts before the fight, the record, the
  // fight. True when it was lost (the entry then stops).
  bool Fight();
  // Runs the fight of battle script record `record` (ScriptFightsService);
  // true when it was lost.
  bool Battle(const ScriptField& record);
  void Say(const std::string& text);

  // The actions both tables carry out alike: 1..8 (codes 2, 4, 6 and 8 then
  // call `leaves`, which takes the NPC or the object away), 10..13, 22, 24
  // and 25. Nothing (and no operand read) for any other code.
  std::optional<Ending> SharedAction(int16_t code, const std::function<void()>& leaves);

  Guard g;
  ScriptReader r;

 private:
  bool Pair(ScriptField& flag, ScriptField& value);  // reads a pair; false when the file ran out
  void ShowTexts(const ScriptField& count);          // the count's texts; none past the end
  int16_t index_;
};

// What a script file is: its path, the name of its index file and the
// message its section's "blank" shows when no entry applies.
struct ScriptFile {
  std::string_view path;
  std::string_view indexName;
  std::string_view notFound;
};

// The driver of both interpreters: opens `file` at map `map`'s section and
// looks for the entries of `index` whose conditions hold; `action` carries
// out the first one's action (looking on when it does not apply), then the
// entry ends in its tail and the finishing step, or stops at once after a
// lost fight. `logName` is the guard's name.
void RunScript(std::string logName, const ScriptFile& file, int16_t map, int16_t index,
               const std::function<Ending(ScriptRun&)>& action);

// The 0-based map that a map operand of a script or a cut scene names: maps
// count from 1, and an operand outside 1..500 would name no map (0 gives -1)
// or a block past the last, so it raises OutOfRange.
int16_t MapOperand(const ScriptField& map);

// The active field 0 becomes 1, any other value 0.
inline void Toggle(int16_t& active) { active = active == 0 ? 1 : 0; }

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kScriptRunStart{ScriptArg3};

}  // namespace kel
