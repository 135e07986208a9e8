/*
 * Feeds the party file loaders with files built in a test folder or with bytes held in memory,
 * then compares the loaded state, the written text and the error log with expected values. The
 * catalogue is binary and its bytes are packed by helpers here; the party files are quoted,
 * comma-separated text, so most checks load a text and write it back. Loaders fill shared tables
 * such as Items, Party and SpellList, so several tests put known values there first to show what a
 * failed read leaves alone. Failures don't stop a load by exception: they appear as log lines,
 * whose number shows how many steps were tried.
 */
#include "party/party_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "party_fixture.h"
#include "platform/files/guard.h"

namespace kel {
namespace {

using test::PartyFolder;

// Little-endian packing written here independently of the game's readers.
void PutI16(std::string& s, int v) {
  // Low byte first; masking also gives the two's complement bytes of a negative value, so -300
  // (0xFED4) becomes D4 FE.
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void PutI32(std::string& s, long v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One 57-byte catalogue entry whose fields hold distinct values derived
// from the seed, so a field read from the wrong offset shows.
std::string Entry(int seed, const std::string& name) {
  std::string s;
  // Words 0, 3, 6, 9 and 12 are lowered by 300 so that negative values are covered too: seed 1
  // gives -284, 17, 18, -283 and so on.
  for (int w = 0; w < 13; ++w) PutI16(s, seed * 16 + w - (w % 3 == 0 ? 300 : 0));
  std::string n = name;
  n.resize(25, ' ');
  s += n;
  // Even seed 1 gives 100007, which does not fit 16 bits, so a price read as a short word would
  // show.
  PutI32(s, 100000L * seed + 7);
  PutI16(s, seed % 2 ? -1 : 0);
  return s;
}

// Repeats the formulas of Entry, so the two must change together. The catalogue tests pass index +
// 1 as the seed, because Catalogue numbers its seeds from 1 and its names from 0.
void ExpectEntry(const Item& it, int seed, const std::string& name) {
  const int16_t words[13] = {it.Type,   it.Damage, it.Balance, it.Defense, it.Encumb,
                             it.StrMod, it.AglMod, it.IntMod,  it.SpdMod,  it.HPMod,
                             it.MPMod,  it.Users,  it.Spare};
  for (int w = 0; w < 13; ++w)
    EXPECT_EQ(words[w], seed * 16 + w - (w % 3 == 0 ? 300 : 0)) << "word " << w;
  EXPECT_EQ(it.Name.Trimmed(), name);
  EXPECT_EQ(it.Price, 100000L * seed + 7);
  EXPECT_EQ(it.Ranged, seed % 2 ? -1 : 0);
}

// The leading word is the highest index, not a count: a whole file has entries == last + 1. The
// two are separate parameters so that a test can promise more or fewer entries than it supplies.
std::string Catalogue(int last, int entries) {
  std::string s;
  PutI16(s, last);
  for (int i = 0; i < entries; ++i) s += Entry(i + 1, "Item " + std::to_string(i));
  return s;
}

TEST_F(PartyFolder, ItemLoadReadsEveryFieldAtItsOffset) {
  Put("data/pitems.itm", Catalogue(3, 4));
  ItemLoad("\\data\\pitems.itm");
  for (int i = 0; i <= 3; ++i) ExpectEntry(Items(i), i + 1, "Item " + std::to_string(i));
  EXPECT_EQ(Items(4), Item{});
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PartyFolder, ItemLoadSkipsEntriesAbove400ButReadsToTheEnd) {
  // Indexes 0 to 402 are in the file and the table ends at 400, so 401 and 402 fail one by one.
  // Two log lines show that the loop went on after the first failure.
  ItemLoad(FileContent{Catalogue(402, 403)});
  ExpectEntry(Items(400), 401, "Item 400");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"ItemLoad,  9, Subscript out of range",
                                                  "ItemLoad,  9, Subscript out of range"}));
}

TEST_F(PartyFolder, ItemLoadOfAShortCatalogueKeepsTheEntriesItCannotRead) {
  Item old;
  old.Name = "Old";
  Items.Fill(old);
  // The header promises entries 0 to 5, but three are whole and the fourth has 30 of its 57 bytes.
  // Those cover all 13 words and four letters of the name, yet Items(3) must stay as it was: an
  // entry is stored whole or not at all.
  std::string bytes = Catalogue(5, 3) + Entry(9, "Half").substr(0, 30);
  ItemLoad(FileContent{bytes});
  for (int i = 0; i < 3; ++i) ExpectEntry(Items(i), i + 1, "Item " + std::to_string(i));
  for (int i = 3; i <= 5; ++i) EXPECT_EQ(Items(i), old) << i;
  EXPECT_EQ(LogLines(), std::vector<std::string>(3, "ItemLoad,  62, Input past end of file"));
}

TEST_F(PartyFolder, ItemLoadOfMissingEmptyOrNegativeCatalogues) {
  // A failed open does not end the load: reading the last index, trying entry 0 and closing each
  // add an error 52.
  ItemLoad("\\data\\pitems.itm");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"ItemLoad,  53, File not found",
                                                  "ItemLoad,  52, Bad file name or number",
                                                  "ItemLoad,  52, Bad file name or number",
                                                  "ItemLoad,  52, Bad file name or number"}));
  // Removing the log lets the next check count the lines of its own load alone.
  std::filesystem::remove(File("errors.log"));
  ItemLoad(FileContent{""});  // n unreadable: entry 0 is tried and fails
  EXPECT_EQ(LogLines().size(), 2u);
  std::filesystem::remove(File("errors.log"));
  // A last index of -1 makes the range 0 to -1 empty, so the two entries that follow are never
  // read.
  ItemLoad(FileContent{Catalogue(-1, 2)});  // no entries at all
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(Items(0), Item{});
}

// --- the party text files ---

const char kStats[] =
    "8,10,18,9,8,10,20,10,3,0,3,16,46,16,46,3,5,0,1,\"Zuziv               \"\r\n"
    "-4,16,11,15,10,17,11,19,9,2,4,20,0,20,0,-7,10,499,12,\"Syven               \"\r\n"
    "17,12,7,10,17,12,7,9,10,0,5,-34,0,34,0,10,15,0,1,\"Xatar the Bold      \"\r\n";
const char kEquipment[] =
    "1,0,20,0,35,0,45,0\r\n"
    "5,0,21,30,35,40,45,53\r\n"
    "2,10,21,30,36,40,46,51\r\n";
const char kSpells[] =
    "0,2,3,\"Fire Dart   \"\r\n"
    "1,3,6,\"Flame Wave  \"\r\n";

// Forty lines with gaps: places 0, 7, 14 and so on hold 0, the others 400 - i, from 399 at place 1
// to 361 at place 39.
std::string Inventory() {
  std::string s;
  for (int i = 0; i < 40; ++i) s += std::to_string(i % 7 == 0 ? 0 : 400 - i) + "\r\n";
  return s;
}

// Known runs through 1, 0 and 2 and the cost from -10 to 77, so a loader that forced Known to 0 or
// 1, or refused negative costs, would break the round trip.
std::string SpellTable() {
  std::string s;
  for (int i = 0; i < 30; ++i) {
    std::string name = "Spell " + std::to_string(i);
    name.resize(12, ' ');
    s += std::to_string(i % 3 == 0 ? 1 : (i % 3 == 1 ? 0 : 2)) + "," + std::to_string(i % 7) + "," +
         std::to_string(i * 3 - 10) + ",\"" + name + "\"\r\n";
  }
  return s;
}

// Byte equality needs input already in the form the writers produce: names padded to 20 or 12
// characters, Power at most 10 and CRLF line ends.
TEST_F(PartyFolder, EveryPartyFileRoundTripsByteForByte) {
  Put("data/player1.itm", kEquipment);
  Put("data/partyitm.itm", Inventory());
  Put("data/pstats.txt", kStats);
  Put("data/spells.txt", SpellTable());
  // Sixty FF bytes are thirty entries of -1. Loading the spells also reads this file, and without
  // it the empty-log check below would fail.
  Put("data/temp/slist.dat", std::string(60, '\xff'));

  LoadPartyFiles("\\data\\");
  ASSERT_TRUE(LogLines().empty()) << LogLines()[0];

  EXPECT_EQ(EquipmentFileText(), kEquipment);
  EXPECT_EQ(PartyItemsFileText(), Inventory());
  EXPECT_EQ(StatsFileText(), kStats);
  EXPECT_EQ(SpellsFileText(), SpellTable());

  // Through the files as saving writes them.
  PlayerSave("\\data\\save1\\player1.itm");
  PartyItemSave("\\data\\save1\\partyitm.itm");
  StatsSave("\\data\\save1\\pstats.txt");
  SpellsSave("\\data\\save1\\spells.txt");
  EXPECT_EQ(Get("data/save1/player1.itm"), kEquipment);
  EXPECT_EQ(Get("data/save1/partyitm.itm"), Inventory());
  EXPECT_EQ(Get("data/save1/pstats.txt"), kStats);
  EXPECT_EQ(Get("data/save1/spells.txt"), SpellTable());

  // Taken before the state is cleared, so equality after the second load means the values came
  // back from the saved files.
  auto party = Party.raw();
  auto equipment = Equipment.raw();
  auto items = PartyItems.raw();
  auto spells = Spells.raw();
  test::ClearPartyState();
  // No trailing separator here, unlike the first load: both forms of the folder name must work.
  LoadPartyFiles("\\data\\save1");
  EXPECT_EQ(Party.raw(), party);
  EXPECT_EQ(Equipment.raw(), equipment);
  EXPECT_EQ(PartyItems.raw(), items);
  EXPECT_EQ(Spells.raw(), spells);
}

TEST_F(PartyFolder, EquipmentFilesHoldLegsBeforeRing) {
  // The seventh number goes to Legs and the eighth to Ring, although the struct declares Ring
  // first. Rows written or read in declaration order would swap the two.
  PlayerLoad(FileContent{"1,2,3,4,5,6,7,8\r\n0,0,0,0,0,0,70,80\r\n0,0,0,0,0,0,0,0\r\n"});
  EXPECT_EQ(Equipment(0), (EquipSet{.Weapon = 1,
                                    .Shield = 2,
                                    .Torso = 3,
                                    .Helmet = 4,
                                    .Boots = 5,
                                    .Forearms = 6,
                                    .Ring = 8,
                                    .Legs = 7}));
  EXPECT_EQ(Equipment(1).Legs, 70);
  EXPECT_EQ(Equipment(1).Ring, 80);
  EXPECT_EQ(EquipmentFileText(), "1,2,3,4,5,6,7,8\r\n0,0,0,0,0,0,70,80\r\n0,0,0,0,0,0,0,0\r\n");
}

TEST_F(PartyFolder, StatsLoadCutsAndPadsNamesAndCapsPower) {
  StatsLoad(
      FileContent{"1,1,1,1,1,1,1,1,15,0,0,1,1,1,1,0,0,0,1,\"Abcdefghijklmnopqrstuvwxy\"\r\n"
                  "1,1,1,1,1,1,1,1,10,0,0,1,1,1,1,0,0,0,1,\"Bo\"\r\n"
                  "1,1,1,1,1,1,1,1,-3,0,0,1,1,1,1,0,0,0,1,\"\"\r\n"});
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(Party(0).Name.Str(), "Abcdefghijklmnopqrst");
  EXPECT_EQ(Party(1).Name.Str(), "Bo                  ");
  EXPECT_EQ(Party(2).Name.Str(), std::string(20, ' '));
  // Power is the ninth number. It has an upper limit but no lower one: 15 becomes 10, while -3
  // stays.
  EXPECT_EQ(Party(0).Power, 10);
  EXPECT_EQ(Party(1).Power, 10);
  EXPECT_EQ(Party(2).Power, -3);
  const std::string text = StatsFileText();
  EXPECT_NE(text.find(",\"Abcdefghijklmnopqrst\"\r\n"), std::string::npos);
  EXPECT_NE(text.find(",\"Bo                  \"\r\n"), std::string::npos);
}

TEST_F(PartyFolder, BackRowIsNotInThePartyStatsFile) {
  // Set before the load: the loader has to fill the member field by field, since replacing the
  // whole member would lose this value.
  Party(1).BackRow = 1;
  StatsLoad(FileContent{kStats});
  EXPECT_EQ(Party(1).BackRow, 1);
  EXPECT_EQ(Party(1).Level, 12);
  EXPECT_EQ(Party(1).EXP, 499);
}

TEST_F(PartyFolder, ADoubleQuoteInANameIsWrittenSoTheRecordStaysWhole) {
  Party(0).Name = "Al \"the\" Wise";
  Spells(0).Name = "Q\"uake";
  StatsLoad(FileContent{StatsFileText()});
  SpellsLoad(FileContent{SpellsFileText()});
  // A double quote inside the name would end the quoted field early, so the writer turns it into a
  // single quote. The change is lasting: the original character does not come back.
  EXPECT_EQ(Party(0).Name.Trimmed(), "Al 'the' Wise");
  EXPECT_EQ(Spells(0).Name.Trimmed(), "Q'uake");
  EXPECT_EQ(Party(1).Name.Str(), std::string(20, ' '));
}

TEST_F(PartyFolder, MissingPartyFilesLogEveryStepAndChangeNothing) {
  PartyItems.Fill(9);
  Equipment.Fill(EquipSet{.Weapon = 3});
  LoadPartyFiles("\\data\\");
  const auto lines = LogLines();
  auto count = [&](const std::string& l) { return std::count(lines.begin(), lines.end(), l); };
  // Equipment: open, 3 records, close; inventory: open, 40, close; stats:
  // open, 3, close; spells: open, 30, close, then the working spell list.
  // Each step fails; a line that repeats goes into the log kMaxRepeats
  // times at most.
  auto bounded = [](int n) { return std::min(n, kMaxRepeats); };
  EXPECT_EQ(count("PlayerLoad,  53, File not found"), 1);
  EXPECT_EQ(count("PartyItemLoad,  53, File not found"), 1);
  EXPECT_EQ(count("PartyItemLoad,  52, Bad file name or number"), bounded(41));
  EXPECT_EQ(count("PlayerLoad,  52, Bad file name or number"), bounded(4));
  EXPECT_EQ(count("StatsLoad,  52, Bad file name or number"), bounded(4));
  // Two different files are missing here, spells.txt and the working spell list.
  EXPECT_EQ(count("SpellsLoad,  53, File not found"), bounded(2));
  // A literal that depends on kMaxRepeats being 3: 1 + 3 lines each for equipment, inventory and
  // stats, and 2 + 3 for the spells.
  EXPECT_EQ(lines.size(), 17u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(PartyItems(i), 9);
  EXPECT_EQ(Equipment(2).Weapon, 3);
  EXPECT_EQ(Party(0), PartyMember{});
  for (int i = 0; i < 30; ++i) EXPECT_EQ(SpellList(i), -1);
}

TEST_F(PartyFolder, AFileThatEndsEarlyStopsTheRecordBeingRead) {
  Party.Fill([] {
    PartyMember m;
    m.Str = m.Agl = m.HP = m.Level = 77;
    m.Name = "Old";
    return m;
  }());
  // Member 1 whole; member 2 ends after its fourth number.
  StatsLoad(
      FileContent{"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,\"One\"\r\n"
                  "21,22,23,24\r\n"});
  EXPECT_EQ(Party(0).Level, 19);
  EXPECT_EQ(Party(0).Name.Trimmed(), "One");
  EXPECT_EQ(Party(1).Str, 21);
  EXPECT_EQ(Party(1).Spd, 24);
  // Unlike a catalogue entry, a party record is stored number by number: the four values read
  // before the end stay, and the rest keep their old contents.
  EXPECT_EQ(Party(1).HP, 77);
  EXPECT_EQ(Party(1).Name.Trimmed(), "Old");
  EXPECT_EQ(Party(2).Str, 77);
  EXPECT_EQ(LogLines(), std::vector<std::string>(2, "StatsLoad,  62, Input past end of file"));
}

TEST_F(PartyFolder, LineEndsCarryNoMeaningSoAShortLineShiftsTheRest) {
  // Numbers are taken in sequence, eight to a member, whatever the line: the second member starts
  // at 9, in the middle of the second line.
  PlayerLoad(
      FileContent{"1,2,3\r\n4,5,6,7,8,9,10,11\r\n12,13,14,15,16,17,18,19\r\n20,21,22,23,24\r\n"});
  EXPECT_EQ(EquipmentFileText(),
            "1,2,3,4,5,6,7,8\r\n9,10,11,12,13,14,15,16\r\n17,18,19,20,21,22,23,24\r\n");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PartyFolder, GarbledFieldsCountAsZeroOrFailTheirRecord) {
  PartyItems.Fill(5);
  // "abc" counts 0; "12.5" rounds to even; 70000 does not fit and fails its
  // record; reading goes on with the next field.
  std::string text = "abc\r\n12.5\r\n13.5\r\n70000\r\n-7 apples\r\n";
  // Fills the file up to 40 fields, so that the overflow is the sole failure logged.
  for (int i = 5; i < 40; ++i) text += "1\r\n";
  PartyItemLoad(FileContent{text});
  EXPECT_EQ(PartyItems(0), 0);
  EXPECT_EQ(PartyItems(1), 12);
  EXPECT_EQ(PartyItems(2), 14);
  EXPECT_EQ(PartyItems(3), 5);
  EXPECT_EQ(PartyItems(4), -7);
  EXPECT_EQ(PartyItems(39), 1);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"PartyItemLoad,  6, Overflow"});
}

// --- the spell list file ---

TEST_F(PartyFolder, SpellsLoadReadsTheWorkingSpellList) {
  std::string slist;
  for (int i = 0; i < 30; ++i) PutI16(slist, i < 3 ? 20 + i : -1);
  Put("data/temp/slist.dat", slist);
  Put("data/spells.txt", SpellTable());
  SpellsLoad("\\data\\spells.txt");
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(SpellList(0), 20);
  EXPECT_EQ(SpellList(2), 22);
  EXPECT_EQ(SpellList(3), -1);
  EXPECT_EQ(Spells(29).Name.Trimmed(), "Spell 29");
  EXPECT_EQ(Spells(29).MPCost, 77);
  EXPECT_EQ(SpellListBytes(), slist);
}

TEST_F(PartyFolder, AShortSpellListFillsOnlyThePlacesItHolds) {
  SpellList.Fill(9);
  std::string slist;
  for (int i = 0; i < 5; ++i) PutI16(slist, i);
  // Eleven bytes: five whole entries and half of a sixth, which must not be stored. The single log
  // line shows that the list stops at its first failure instead of trying the other 24 places.
  Put("data/temp/slist.dat", slist + "\x01");
  Put("data/spells.txt", SpellTable());
  SpellsLoad("\\data\\spells.txt");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SpellList(i), i);
  for (int i = 5; i < 30; ++i) EXPECT_EQ(SpellList(i), 9);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"SpellsLoad,  62, Input past end of file"});
}

TEST_F(PartyFolder, WriteSpellListFileWritesOverTheStart) {
  for (int i = 0; i < 30; ++i) SpellList(i) = static_cast<int16_t>(i == 0 ? 21 : -1);
  WriteSpellListFile("\\data\\temp\\slist.dat");
  std::string want;
  PutI16(want, 21);
  for (int i = 1; i < 30; ++i) PutI16(want, -1);
  EXPECT_EQ(Get("data/temp/slist.dat"), want);
  // Four bytes longer than the 60 the list takes: the tail survives because writing does not
  // shorten an existing file.
  Put("data/temp/slist.dat", std::string(64, 'x'));
  WriteSpellListFile("\\data\\temp\\slist.dat");
  EXPECT_EQ(Get("data/temp/slist.dat"), want + "xxxx");
}

}  // namespace
}  // namespace kel
