// The script scratch fields: each field an NPC or object script reads, and
// the operands the services it starts read, passes through one of these.
// They keep the last values read after a script returns; the trainer's
// greeting quotes the price text still held in ScriptArg2.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_state.h"
#include "platform/files/script_reader.h"

namespace kel {

inline ScriptField ScriptToken;  // fields read while looking for an entry; the inn's price
inline ScriptField
    ScriptValue;  // index, group counts, action code, tail counts, the finishing field
inline ScriptField ScriptArg1;  // first operand, a pair's flag index, the cut-scene number
inline ScriptField ScriptArg2;  // second operand, a pair's value
inline ScriptField ScriptArg3;  // third operand (y of a teleport)

// Injection point for the tests of the script interpreters: when set, the
// services that scripts start (shop, inn, spell shop, trainer) read their
// operands as always and then hand their name and the operand texts to it
// instead of opening their screens. Nothing in the game sets it.
inline std::function<void(std::string_view service, const std::vector<std::string>& operands)>
    ServiceScreenStandIn;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kScriptStateStart{ScriptToken, ScriptValue, ScriptArg1,
                                        ScriptArg2,  ScriptArg3,  ServiceScreenStandIn};

}  // namespace kel
