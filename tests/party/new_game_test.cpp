// A new game on the generated demo world: the catalogue as start-up loads
// it, then the new-game party files in start-up's order, then start-up's
// own settings. Runs on the program folder of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "party/calc_stats.h"
#include "party/party_files.h"
#include "party_fixture.h"
#include "platform/files/paths.h"
#include "platform/surface.h"
#include "state/party_state.h"

namespace kel {
namespace {

class DemoWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = KEL_PROGRAM_DIR;
    ASSERT_TRUE(std::filesystem::exists(root_ / "data" / "pitems.itm"))
        << "demo world not generated";
    platform::SetProgramDir(root_);
    test::ClearPartyState();
    logBefore_ = LogSize();
  }
  uintmax_t LogSize() const {
    std::error_code ec;
    auto n = std::filesystem::file_size(root_ / "errors.log", ec);
    return ec ? 0 : n;
  }
  // The failures the steps logged, if any.
  std::string NewLogText() const {
    std::string all = test::ReadBytes(root_ / "errors.log");
    return logBefore_ < all.size() ? all.substr(logBefore_) : std::string();
  }

  // What start-up does for a new game, the title screen and the name prompts
  // aside (the prompts' defaults are the names already in the files).
  void StartNewGame() {
    ItemLoad("\\data\\pitems.itm");
    PlayerLoad("\\data\\player1.itm");
    PartyItemLoad("\\data\\partyitm.itm");
    StatsLoad("\\data\\pstats.txt");
    SpellsLoad("\\data\\spells.txt");
    SpellList(0) = 21;
    for (int i = 1; i < 30; ++i) SpellList(i) = -1;
    Gold = 500;
  }

  std::filesystem::path root_;
  uintmax_t logBefore_ = 0;
};

TEST_F(DemoWorld, NewGameStartsWithTheGeneratedParty) {
  StartNewGame();
  EXPECT_EQ(NewLogText(), "");

  EXPECT_EQ(Party(0).Name.Str(), "Zuziv               ");
  EXPECT_EQ(Party(1).Name.Str(), "Syven               ");
  EXPECT_EQ(Party(2).Name.Str(), "Xatar               ");
  EXPECT_EQ(Gold, 500);

  // Distinct members with training points to spend: the mage rested, the
  // thief wounded and the warrior down, for the inn and the healing spells.
  EXPECT_EQ(Party(0).HP, Party(0).MaxHP);
  EXPECT_GT(Party(1).HP, 0);
  EXPECT_LT(Party(1).HP, Party(1).MaxHP);
  EXPECT_EQ(Party(2).HP, 0);
  std::set<std::tuple<int, int, int, int>> bases;
  for (int m = 0; m < 3; ++m) {
    const PartyMember& p = Party(m);
    bases.insert({p.Str, p.Agl, p.Int, p.Spd});
    EXPECT_EQ(p.MP, p.MaxMP) << m;
    EXPECT_GT(p.TP, 0) << m;
    EXPECT_EQ(p.Level, 1) << m;
    EXPECT_LE(p.Power, 10) << m;
  }
  EXPECT_EQ(bases.size(), 3u);
  EXPECT_GT(Party(0).MaxMP, 0);
  EXPECT_GT(Party(0).Int, Party(2).Int);
  EXPECT_GT(Party(2).Str, Party(0).Str);
  EXPECT_GT(Party(1).Agl, Party(2).Agl);

  // The stored derived values agree with the rule over the catalogue.
  for (int16_t m = 1; m <= 3; ++m) {
    PartyMember stored = Party(m - 1);
    CalcStats(m);
    EXPECT_EQ(Party(m - 1), stored) << "member " << m;
  }

  // Every equipped item is of its slot's type and may be used by its member.
  for (int m = 0; m < 3; ++m) {
    for (int k = 0; k < 8; ++k) {
      int16_t n = Equipment(m).*kEquipTypeOrder[k];
      if (n == 0) continue;
      EXPECT_EQ(Items(n).Type, k + 1) << "member " << m << " slot " << k;
      EXPECT_TRUE(UsersAdmit(Items(n).Users, static_cast<int16_t>(m + 1)))
          << Items(n).Name.Trimmed();
    }
  }
  EXPECT_NE(Equipment(0).Weapon, 0);
  EXPECT_NE(Equipment(2).Weapon, 0);

  // The inventory: potions for the first battles.
  auto count = [](int16_t n) { return std::count(PartyItems.begin(), PartyItems.end(), n); };
  EXPECT_GE(count(62), 1);
  EXPECT_GE(count(60), 1);
  EXPECT_GT(count(0), 0);
  for (int16_t n : PartyItems) EXPECT_TRUE(n == 0 || Items(n).Name.Trimmed() != "") << n;

  // Spells: 21 known and first in the order; the battle spells 0 and 10
  // known for the F key to put in order.
  EXPECT_EQ(Spells(21).Known, 1);
  EXPECT_EQ(SpellList(0), 21);
  EXPECT_EQ(SpellList(1), -1);
  for (int16_t s : {0, 10}) {
    EXPECT_EQ(Spells(s).Known, 1);
    EXPECT_GT(Spells(s).Target, 0);  // offered in battle
  }
  for (int s = 0; s < 30; ++s) EXPECT_NE(Spells(s).Name.Trimmed(), "") << s;
}

TEST_F(DemoWorld, TheCatalogueHoldsWhatTheGameRelies) {
  ItemLoad("\\data\\pitems.itm");
  EXPECT_EQ(NewLogText(), "");
  EXPECT_EQ(Items(0), Item{});
  std::set<int> types, users;
  bool ranged = false, negative = false, positive = false;
  for (const Item& it : Items) {
    if (it.Name.Trimmed().empty()) continue;
    types.insert(it.Type);
    users.insert(it.Users);
    ranged = ranged || (it.Type == kItemWeapon && it.Ranged == -1);
    for (int16_t v : {it.StrMod, it.AglMod, it.IntMod, it.SpdMod, it.HPMod, it.MPMod}) {
      negative = negative || v < 0;
      positive = positive || v > 0;
    }
  }
  for (int t = 1; t <= 9; ++t) EXPECT_TRUE(types.count(t)) << "type " << t;
  for (int u = 0; u <= 6; ++u) EXPECT_TRUE(users.count(u)) << "users " << u;
  EXPECT_TRUE(ranged);
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
  std::set<std::string> potions;
  for (const Item& it : Items) {
    if (it.Type == kItemPotion) potions.insert(it.Name.Trimmed());
  }
  EXPECT_EQ(potions,
            (std::set<std::string>{"Health Elixir", "Magic Elixir", "Life Elixir", "Strength Up",
                                   "Agility Up", "Intelligence Up", "Speed Up"}));
  EXPECT_EQ(Items(60).Name.Trimmed(), "Magic Elixir");
  EXPECT_EQ(Items(62).Name.Trimmed(), "Health Elixir");
  EXPECT_EQ(Items(233).Name.Trimmed(), "Portal Stone");
}

TEST_F(DemoWorld, TheNewGamePartyFilesAreWrittenBackByteForByte) {
  StartNewGame();
  EXPECT_EQ(EquipmentFileText(), test::ReadBytes(root_ / "data" / "player1.itm"));
  EXPECT_EQ(PartyItemsFileText(), test::ReadBytes(root_ / "data" / "partyitm.itm"));
  EXPECT_EQ(StatsFileText(), test::ReadBytes(root_ / "data" / "pstats.txt"));
  EXPECT_EQ(SpellsFileText(), test::ReadBytes(root_ / "data" / "spells.txt"));
  EXPECT_EQ(SpellListBytes(), test::ReadBytes(root_ / "data" / "temp" / "slist.dat"));
}

TEST_F(DemoWorld, TheStartingInventoryHoldsEveryKindOfItem) {
  StartNewGame();
  std::map<int16_t, int> count;
  std::set<int> types, users;
  int items = 0;
  for (int16_t n : PartyItems) {
    if (n == 0) continue;
    ++items;
    ++count[n];
    types.insert(Items(n).Type);
    users.insert(Items(n).Users);
  }
  EXPECT_GT(items, 10);  // more than the list's ten rows
  EXPECT_TRUE(std::any_of(count.begin(), count.end(), [](const auto& c) { return c.second > 1; }));
  for (int t = 1; t <= 9; ++t) EXPECT_TRUE(types.count(t)) << "type " << t;
  for (int u = 0; u <= 6; ++u) EXPECT_TRUE(users.count(u)) << "users " << u;
  EXPECT_TRUE(users.count(7)) << "an item nobody may use";
  // A gap before the last item, so that opening the stat screen compacts.
  auto firstGap = std::find(PartyItems.begin(), PartyItems.end(), int16_t{0});
  EXPECT_TRUE(std::any_of(firstGap, PartyItems.end(), [](int16_t n) { return n != 0; }));
  // Every potion the stat screen knows, by its exact name.
  std::set<std::string> potions;
  for (int16_t n : PartyItems) {
    if (Items(n).Type == kItemPotion) potions.insert(Items(n).Name.Trimmed());
  }
  EXPECT_EQ(potions.size(), 7u);
}

TEST_F(DemoWorld, ItemIconsAreTheObjectPicturesOfTheirNumbers) {
  // Icon 0, drawn for every empty slot, is all transparent; the icons of
  // the new game's items are pictures.
  auto sheet = platform::LoadBitmapSurface((root_ / "Gfx" / "obj1.bmp").string(), 640, 480);
  ASSERT_TRUE(sheet);
  auto inked = [&](int n) {
    int pixels = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) pixels += sheet->At(32 * (n % 20) + x, 32 * (n / 20) + y) != 0;
    }
    return pixels;
  };
  EXPECT_EQ(inked(0), 0);
  StartNewGame();
  for (int m = 0; m < 3; ++m) {
    for (auto slot : kEquipTypeOrder) {
      const int16_t n = Equipment(m).*slot;
      if (n != 0) {
        EXPECT_GT(inked(n), 20) << n;
      }
    }
  }
  for (int16_t n : PartyItems) {
    if (n != 0) {
      EXPECT_GT(inked(n), 20) << n;
    }
  }
}

}  // namespace
}  // namespace kel
