// The party's services that script entries start: the shop, the inn, the
// spell teacher and the trainer. The first three read their own operands
// from the script stream the interpreter hands them, at its current
// position, and leave it after their last field.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/run_state.h"
#include "base/service.h"
#include "platform/files/script_reader.h"

namespace kel {

struct ShopState;

// The screens the services open once they have read their operands. The
// game hands down the party's own (PartyScreens).
class ServiceScreens {
 public:
  virtual ~ServiceScreens() = default;
  // The shop with the kind and stock read.
  virtual void Shop(ShopState& shop) = 0;
  // The offer of a rest at `price` (its text as written and its value).
  virtual void Inn(const ScriptField& price) = 0;
  // The offer of spell `spell` at `price`.
  virtual void BuySpell(int16_t spell, const ScriptField& price) = 0;
  // The trainer of statistic `kind` at `price`; its greeting quotes
  // `priceText`, the price as the script wrote it.
  virtual void Train(int16_t kind, int16_t price, std::string_view priceText) = 0;
};
inline Service<ServiceScreens> ServiceScreensService{"ServiceScreens"};

// The party's screens: ShopScreen, InnDialog, BuySpellDialog and
// TrainerService.
ServiceScreens& PartyScreens();

// NPC action 15: reads the kind, the pair count and two items per pair
// (kind, count and each pair's first item through ScriptArg1, each pair's
// second item through ScriptArg2), then runs the shop screen. Every pair is
// read, also those beyond the ten items the stock keeps.
void Shopping(ScriptReader& script);

// NPC action 16: reads the price into ScriptToken, then offers a rest.
void Inn(ScriptReader& script);

// Object action 17: reads the spell number into ScriptArg1 and the price
// into ScriptArg2, then offers the spell.
void BuySpell(ScriptReader& script);

// NPC action 17: the trainer of one statistic; the interpreter has read the
// kind and price into ScriptArg1 and ScriptArg2 (the greeting quotes the
// price text still in ScriptArg2).
void TrainSkill(int16_t kind, int16_t price);

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kScriptServicesStart{ServiceScreensService};

}  // namespace kel
