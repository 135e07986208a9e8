/*
 * Turns training points and gold into higher statistics through a small window. The service speaks
 * first, opens a state holding copies of the members' points, then redraws and reads the mouse
 * until OK or Cancel. Plus and minus presses move points and cost only within that state, so
 * Cancel has nothing to undo. The members and Gold change only when OK finds enough gold.
 */
#include "party/trainer.h"

#include "base/checked.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

bool In(int16_t v, int lo, int hi) { return v >= lo && v <= hi; }

constexpr const char* kStatWords[] = {"strength", "agility", "intelligence", "speed"};
constexpr const char* kStatLabels[] = {"Str:", "Agl:", "Int:", "Spd:"};

// The effective and the base value of the kind's statistic.
std::pair<int16_t, int16_t> StatOf(const PartyMember& p, int16_t kind) {
  switch (kind) {
    case 1: return {p.StrEff, p.Str};
    case 2: return {p.AglEff, p.Agl};
    case 3: return {p.IntEff, p.Int};
    default: return {p.SpdEff, p.Spd};
  }
}

void DrawTrainer(Guard& g, const TrainerState& s) {
  g.Step([] { DrawKeptScreen(); });
  g.Step([] { DrawWindowPiece(1, 200, 150); });
  g.Step([] { DrawWindowPiece(3, 200, 290); });
  for (int m = 0; m < 3; ++m) g.Step([&] { DrawWindowPiece(10, 370, 171 + 30 * m); });
  for (int m = 0; m < 3; ++m) {
    // One step per member: a failure drops the rest of that row's texts, and the next member is
    // still drawn.
    g.Step([&] {
      const PartyMember& p = Party(m);
      const int32_t y0 = 160 + 30 * m;
      auto [eff, base] = StatOf(p, s.kind);
      Need(BackBuffer).DrawText(215, y0, p.Name.Str());
      BackBuffer->DrawText(215, y0 + 12, kStatLabels[s.kind - 1] + Plain(eff) + "/" + Plain(base));
      BackBuffer->DrawText(320, y0 + 12, "TP:" + Plain(s.available[static_cast<size_t>(m)]));
      BackBuffer->DrawText(410, y0 + 12, Plain(s.assigned[static_cast<size_t>(m)]));
    });
  }
  g.Step([&] {
    Need(BackBuffer).DrawText(215, 260, "Gold:" + Plain(Gold));
    BackBuffer->DrawText(320, 260, "Cost:" + Plain(s.cost));
  });
}

// The kind's gain for `points` points on member index m, each field a step
// of its own.
void Train(Guard& g, int m, int16_t kind, int16_t points) {
  PartyMember& p = Party(m);
  // Three points make two = 6 and four = 12. The products are kept in 32 bits so that only the
  // final sum has to fit the field.
  const int32_t two = 2 * points, four = 4 * points;
  // A field that would overflow keeps its old value while the other gains go on.
  auto add = [&](int16_t& field, int32_t by) { g.Step([&] { field = Add16(field, by); }); };
  switch (kind) {
    case 1:
      add(p.Str, two);
      add(p.StrEff, two);
      add(p.MaxHP, four);
      add(p.HP, four);
      break;
    case 2:
      add(p.Agl, two);
      add(p.AglEff, two);
      break;
    case 3:
      add(p.Int, two);
      add(p.IntEff, two);
      // Only the first member gains magic points from intelligence: 3 points add 6 to Int and 12
      // to MP.
      if (m == 0) {
        add(p.MaxMP, four);
        add(p.MP, four);
      }
      break;
    case 4:
      add(p.Spd, two);
      add(p.SpdEff, two);
      break;
    default: break;
  }
}

}  // namespace

std::string TrainerGreeting(int16_t kind, std::string_view priceText) {
  switch (kind) {
    case 0:
      return "Combat skill is no longer a factor in this game. I will become a recycled NPC soon. "
             "Have a nice day.";
    case 5:
      return "Special abilities no longer need to be trained. You can now acquire them through "
             "gaining levels.";
    case 1:
    case 2:
    case 3:
    case 4:
      return std::string("I can train your ") + kStatWords[kind - 1] + " for " +
             std::string(priceText) + " gold if you have 1 training point.";
    default: return {};
  }
}

TrainerState TrainerOpen(int16_t kind, int16_t price) {
  TrainerState s;
  s.kind = kind;
  s.price = price;
  // A member without HP starts with 0 available, so the plus on that row does nothing, while the
  // real TP stays untouched.
  for (int m = 0; m < 3; ++m)
    s.available[static_cast<size_t>(m)] = Party(m).HP > 0 ? Party(m).TP : 0;
  return s;
}

int16_t TrainerPress(TrainerState& s, int16_t x, int16_t y) {
  for (size_t m = 0; m < 3; ++m) {
    // Rows are 30 apart with both ends counted: 171-187, 201-217 and 231-247.
    const int top = 171 + 30 * static_cast<int>(m);
    if (!In(y, top, top + 16)) continue;
    if (In(x, 370, 384) && s.assigned[m] > 0) {
      // The new cost is computed before any counter moves, so an overflow raises with the state
      // unchanged.
      int32_t cost = Sub32(s.cost, s.price);
      --s.assigned[m];
      ++s.available[m];
      s.cost = cost;
    } else if (In(x, 386, 402) && s.available[m] > 0) {
      int32_t cost = Add32(s.cost, s.price);
      ++s.assigned[m];
      --s.available[m];
      s.cost = cost;
    }
  }
  if (In(y, 304, 327)) {
    if (In(x, 307, 368)) return 1;
    if (In(x, 371, 432)) return 2;
  }
  return 0;
}

bool TrainerApply(const TrainerState& s) {
  if (Gold < s.cost) return false;
  Guard g("TrainSkill");
  for (int m = 0; m < 3; ++m) {
    const int16_t points = s.assigned[static_cast<size_t>(m)];
    if (points == 0) continue;
    Train(g, m, s.kind, points);
    g.Step([&] { Party(m).TP = Sub16(Party(m).TP, points); });
  }
  // At a price of 50, two points on one member and one on another take 150 here, once for the
  // whole party.
  g.Step([&] { Gold = Sub32(Gold, s.cost); });
  return true;
}

void TrainerService(int16_t kind, int16_t price, std::string_view priceText) {
  Guard g("TrainSkill");
  if (kind < 0 || kind > 5) return;
  CursorNo = 7;
  g.Step([&] { DisplayText(TrainerGreeting(kind, priceText)); });
  // These kinds have a message but no statistic; going on would index the label table with kind -
  // 1, which is outside it for both.
  if (kind == 0 || kind == 5) return;
  TrainerState s = TrainerOpen(kind, price);
  g.Step([] { KeepScreen(); });
  for (;;) {
    DrawTrainer(g, s);
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton != 1 && MouseButton != 2) continue;
    int16_t hit = 0;
    g.Step([&] { hit = TrainerPress(s, MouseX, MouseY); });
    // Waiting here makes one press move one point, however long the button is held.
    WaitMouseRelease();
    if (hit == 2) return;
    if (hit == 1) {
      // On refusal `s` is kept, so the player returns to the same points and can lower them.
      if (TrainerApply(s)) return;
      g.Step([] { DrawKeptScreen(); });
      g.Step([] {
        DisplayText(
            "There must be a hole in your pocket because you can't seem to find enough gold.");
      });
    }
  }
}

}  // namespace kel
