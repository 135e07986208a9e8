// The script scratch fields: each field an NPC or object script reads, and
// the operands the services it starts read, passes through one of these.
// They keep the last values read after a script returns; the trainer's
// greeting quotes the price text still held in ScriptArg2.
#pragma once

#include "base/run_state.h"
#include "platform/files/script_reader.h"

namespace kel {

inline ScriptField ScriptToken;  // fields read while looking for an entry; the inn's price
inline ScriptField
    ScriptValue;  // index, group counts, action code, tail counts, the finishing field
inline ScriptField ScriptArg1;  // first operand, a pair's flag index, the cut-scene number
inline ScriptField ScriptArg2;  // second operand, a pair's value

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kScriptStateStart{ScriptToken, ScriptValue, ScriptArg1, ScriptArg2};

}  // namespace kel
