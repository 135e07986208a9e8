/*
 * Carries the program from launch to its exit code. RunProgram calls FormLoad, which checks the
 * folder, starts the audio, sets the starting globals and calls Main; Main runs GameInit, which
 * shows the title screen, and then repeats ExplorationPass until QuitFlag is set. The stages hand
 * state on mostly through globals, so each one relies on the earlier ones having run. An early end
 * is a thrown ProgramEnd, which RunProgram turns into the exit code.
 */
#include "game/startup.h"

#include "base/checked.h"
#include "base/service.h"
#include "display/devices.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "display/pictures.h"
#include "game/loop_state.h"
#include "game/placeholders.h"
#include "game/services.h"
#include "menus/prefs.h"
#include "party/party_files.h"
#include "party/stat_screen.h"
#include "platform/backend.h"
#include "platform/files/file_set.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/replace_file.h"
#include "platform/files/textfields.h"
#include "platform/random.h"
#include "state/globals.h"
#include "world/world_view.h"

namespace kel {

using platform::kBltNoColorKey;
using platform::kBltWait;
using platform::TickCount;

namespace {

// Reads the mouse at least once before testing, so a MouseButton value left from an earlier read
// does not decide the result.
void WaitButtonsUp(Guard& g) {
  do {
    g.Step([] { MouseGet(); });
  } while (MouseButton != 0);
}

// Entry i belongs to choice i + 1, and StartUp takes its highlight picture from ExtraRects(i), so
// the order of the entries must match both.
struct TitleItem {
  int16_t yLo, yHi;  // the band, inclusive
  int16_t highlightX, highlightY;
};
// Choices 1 new game, 2 load, 3 quit; the bands share x 200..425.
constexpr std::array<TitleItem, 3> kTitleItems = {{
    {208, 257, 192, 209},
    {272, 322, 213, 272},
    {335, 388, 251, 335},
}};

void NewGame(Guard& g) {
  g.Step([] { PlayerLoad("\\data\\player1.itm"); });
  g.Step([] { PartyItemLoad("\\data\\partyitm.itm"); });
  g.Step([] { StatsLoad("\\data\\pstats.txt"); });
  g.Step([] { SpellsLoad("\\data\\spells.txt"); });
  g.Step([] {
    SpellList(0) = 21;
    for (int16_t i = 1; i <= 29; ++i) SpellList(i) = -1;
  });
  // The click that chose the new game may still be held; without this wait the loop below would
  // take it as the click that leaves the story page.
  WaitButtonsUp(g);

  // The story page: drawn once, then a left click goes on.
  g.Step([] { ClearScreen(); });
  // Lines are 15 pixels apart from y 35, so the last of the 28 lands at 35 + 15 * 27 = 440, still
  // inside a screen 480 high.
  g.Step([] {
    Need(BackBuffer).DrawText(15, 20, "The story so far:");
    for (size_t i = 0; i < kStoryLines.size(); ++i) {
      Need(BackBuffer).DrawText(15, static_cast<int32_t>(35 + 15 * i), kStoryLines[i]);
    }
  });
  g.Step([] { Flip(); });
  do {
    g.Step([] { MouseGet(); });
  } while (MouseButton != 1);

  g.Step([] { ClearScreen(); });
  g.Step([] { Flip(); });
  g.Step([] { ClearScreen(); });
  g.Step([] { Flip(); });

  for (int16_t m = 0; m < 3; ++m) {
    g.Step([&] { Party(m).Name = KelInput(10, kNamePrompts[m].y, kNamePrompts[m].prompt, 20); });
  }
  // Runs after all three prompts. A name of blanks only is replaced by the default; any other name
  // is kept as typed, since the trimmed form serves only for the test.
  for (int16_t m = 0; m < 3; ++m) {
    g.Step([&] {
      if (Party(m).Name.Trimmed().empty()) Party(m).Name = kNamePrompts[m].defaultName;
    });
  }
  g.Step([] { Gold = 500; });
}

}  // namespace

// Entry m names Party(m), so this order fixes which member is the mage, the thief and the warrior.
const std::array<NamePrompt, 3> kNamePrompts = {{
    {100, "Name your Mage (male, default is Zuziv): ", "Zuziv"},
    {120, "Name your Thief (female, default is Syven): ", "Syven"},
    {140, "Name your Warrior (male, default is Xatar): ", "Xatar"},
}};

const std::array<const char*, 28> kStoryLines = {
    "For three hundred years the valley of Kel has slept behind its mountains,",
    "guarded by the old wards that the founders raised around it. Farmers sow,",
    "traders come over the passes in summer, and the towers of the mage guild",
    "watch the roads. Nobody remembers what the wards were raised against.",
    "",
    "This spring the wards began to fail. Stones of the old circles crack in",
    "the night; wells turn bitter; the wolves come down from the high woods",
    "and they do not run from fire. In the north the shepherds speak of lights",
    "moving under the lake, and a caravan from the coast never arrived.",
    "",
    "The guild has sent word to three who owe it a favour.",
    "The first is a young mage, the last apprentice of the old warden, who has",
    "read more of the founders' books than anyone alive and believed little.",
    "The second is a thief from the river town, quick of hand and quicker of",
    "tongue, who knows every cellar, tunnel and smugglers' path in the valley.",
    "The third is a warrior who held the southern bridge alone for a night;",
    "he was carried off it senseless and has not woken since. The mage's Revive,",
    "a Life Elixir or a night at an inn will bring him round.",
    "",
    "Your first task is plain: go to the village at the crossroads, where the",
    "warden's circle stands, and find out why its stones have gone cold. Speak",
    "with the people there, help them where you can, and send word back to the",
    "guild. Take what gold the guild could spare, and trust each other.",
    "",
    "What you find at the circle will decide whether the valley wakes to",
    "another spring, or to the thing the founders shut out.",
    "",
    "                                                   <click to continue>",
};

// Both ends of a band count as inside: (300, 257) gives 1 and (300, 272) gives 2, while y 260 lies
// in the gap between them and gives 0.
int16_t TitleChoiceAt(int16_t x, int16_t y) {
  if (x < 200 || x > 425) return 0;
  for (size_t i = 0; i < kTitleItems.size(); ++i) {
    if (y >= kTitleItems[i].yLo && y <= kTitleItems[i].yHi) return static_cast<int16_t>(i + 1);
  }
  return 0;
}

void ReadMapTable(std::string_view procName, std::string_view relPath,
                  RangedArray<int16_t, 0, 499>& table) {
  Guard g{std::string(procName)};
  // The reader lives outside the steps because every field is read from it in turn, each read
  // going on where the last one stopped.
  TextReader in;
  g.Step([&] { in = TextReader::Open(relPath); });
  for (long k = 0; k <= 499; ++k) {
    g.Step([&] { table(k) = in.ReadI16(); });
  }
}

std::string ReadVersionLabel() {
  std::string label;
  Guard g("StartUp");
  g.Step([&] {
    TextReader in = TextReader::Open("\\version.txt");
    label = in.ReadString();
  });
  return label;
}

// Only ProgramEnd is caught here. A FormLoad that returns normally gives exit code 0.
int RunProgram() {
  try {
    FormLoad();
    return 0;
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
}

void FormLoad() {
  Guard g("Form_Load");
  g.Step([] { InitErrorLog(); });
  g.Step([] { Randomize(platform::CurrentBackend().StartSeed()); });
  // A program folder that cannot be written would be played with no
  // working copy of the world, no log, no settings and no saves: say so once
  // and end, as for the audio device.
  bool writable = true;
  g.Step([&] {
    for (const char* rel : {"\\", "\\data\\temp"}) {
      // When the subfolder is not found, the program folder itself is tested in its place. Once
      // one test has failed, the short-circuit skips the next.
      std::string folder = platform::ProgramDir().string();
      if (auto found = platform::FindUnder(platform::ProgramDir(), rel)) folder = found->string();
      writable = writable && platform::CanWriteIn(folder);
    }
  });
  if (!writable) {
    // The message needs a backend to show it, but the program ends with code 1 either way.
    if (platform::HasBackend()) {
      platform::CurrentBackend().ShowMessageBox(
          kProgramName,
          "Can't write to the game folder. Kelgame keeps its world, settings and saved games "
          "there: please run it from a folder you can write to.");
    }
    throw ProgramEnd{1};
  }
  // A save that was cut off (a crash, a power cut) is finished or undone
  // before anything reads a slot, so each slot is one save, whole.
  g.Step([] {
    if (auto data = platform::FindUnder(platform::ProgramDir(), "\\data"))
      platform::RecoverInterruptedReplaces(*data);
  });
  MusicOn = 1;
  // Maximum volume value 250, global music volume 125, output at 44100 Hz.
  bool started = false;
  g.Step([&] { started = AudioStartUp(); });
  if (!started) {
    // The one failure the player sees; nothing further runs.
    if (platform::HasBackend()) {
      platform::CurrentBackend().ShowMessageBox(kProgramName,
                                                "Can't initialize BASS music library.");
    }
    throw ProgramEnd{1};
  }
  SetViewStart();
  // The camera, map and player values must be set before Main, whose first MapLoad and PanCamera
  // read MapNo, PlayerX and PlayerY.
  CamX = 1136;
  CamY = 1216;
  GameSpeed = 2;
  FrameTick = 0;
  PlayerX = 1920;
  PlayerY = 1920;
  // Must not stay 0: MainLogic multiplies the arrow keys' cursor offset by this speed, so at 0 the
  // offset would be 0 and the keys would not walk.
  KeyWalkSpeed = 1;
  MapNo = 21;
  CurrentChar = 1;
  TopLayer = 3;
  MouseMinX = 48;
  MouseMaxX = 592;
  MouseMinY = 48;
  MouseMaxY = 432;
  Difficulty = 3;
  MouseSpeed = 1;
  JournalLastEntry = 0;
  JournalLastTab = -1;
  JournalShowPortals = 0;
  // Showing the window: the display is opened by DirectXInit.
  g.Step([] { Main(); });
  g.Step([] { AudioShutDown(); });
}

void Main() {
  Guard g("Main");
  // The three working copies are overwritten at every start. This comes before GameInit because
  // its title screen can load a game, and copying later would overwrite any of these files that
  // the load had written.
  g.Step([] { platform::CopyFileOver("\\data\\obj.dat", "\\data\\temp\\obj.dat"); });
  g.Step([] { platform::CopyFileOver("\\data\\npc.dat", "\\data\\temp\\npc.dat"); });
  g.Step([] { platform::CopyFileOver("\\data\\journal.dat", "\\data\\temp\\journal.dat"); });
  g.Step([] { GameInit(); });
  g.Step([] { MapLoad(MapNo); });
  g.Step([] {
    PanCamera(PlayerX, PlayerY, 2528, 3072);
    CameraLogic();
  });
  // Walk makes this same roof test after its moves; it is made here as well so that TopLayer fits
  // the starting place before the first step.
  g.Step([] { TopLayer = Collide(PlayerX, PlayerY, 3, 3) != 0 ? 2 : 3; });
  // Left at 0, the first frame would probably find a full second gone and publish a frame rate at
  // once.
  g.Step([] { LastFPSTick = TickCount(); });
  do {
    // QuitFlag is looked at only after a whole pass, so the pass in which the player confirms
    // quitting still runs to its end.
    ExplorationPass();
  } while (QuitFlag == 0);
  g.Step([] {
    if (MusicOn > 0) MusicDone();
  });
  g.Step([] { GameDone(); });
}

void ExplorationPass() {
  Guard g("Main");
  g.Step([] {
    if (LostSurfaces() != 0) LoadSurfaces();
  });
  g.Step([] {
    if (IsNextScreen(PlayerX, PlayerY) == 0) return;
    MapLoad(MapNo);
    // The last good position moves to the new map too, so that no place on the old map is left to
    // go back to.
    LastGoodX = PlayerX;
    LastGoodY = PlayerY;
    PanCamera(PlayerX, PlayerY, 2528, 3072);
    CameraLogic();
    // A blocked arrival spot: slide along the edge crossed.
    ArrivalSlide();
  });
  g.Step([] { CameraLogic(); });
  // Comes before MainLogic, which acts on MouseButton. Arrow keys pressed in one pass are stored
  // by MainLogic and reported here as a left button in the next, so keyboard walking follows one
  // pass later.
  g.Step([] { MouseGet(); });
  g.Step([] { RenderIn(); });
  g.Step([] {
    // Music is tested as well as the setting, because MusicOn alone does not prove that a player
    // object exists.
    if (MusicOn > 0 && Music) Music->CheckState();
  });
  g.Step([] { MainLogic(); });
  g.Step([] {
    // A late pass makes one NPC step, not several: after 90 ms the two missed ones are dropped.
    // The clock is read again after NPCLogic, so its own running time does not count towards the
    // next 30 ms.
    if (TickCount() >= LastNPCTick + 30) {
      NPCLogic();
      LastNPCTick = TickCount();
    }
  });
  g.Step([] {
    if (TickCount() >= LastAnimTick + 150) {
      AnimFrame = Add16(AnimFrame, 1);
      // AnimFrame runs 0, 1, 2, 3 and back to 0, so a full cycle takes at least 4 * 150 = 600 ms.
      if (AnimFrame == 4) AnimFrame = 0;
      LastAnimTick = TickCount();
    }
  });
  g.Step([] { YieldToSystem(); });
}

void GameInit() {
  Guard g("GameInit");
  // The calls up a layer, every one handed down before anything runs.
  HandDownServices();
  // Checked before the first step, so that a service nobody set shows up here and not in the
  // middle of play.
  RequireServices();
  g.Step([] { WalkZonesInit(); });
  ReadMapTable("GameInit", "\\data\\randbat.dat", RandBat);
  ReadMapTable("GameInit", "\\music\\score.dat", MapSongs);
  g.Step([] { LoadPrefs(); });
  // The display comes before the pictures, and both before StartUp, which draws on BackBuffer and
  // copies from ExtrasSheet.
  g.Step([] { DirectXInit(); });
  g.Step([] { GFXLoad(); });
  g.Step([] { ItemLoad("\\data\\pitems.itm"); });
  g.Step([] {
    if (MusicOn > 0) MusicInit();
  });
  g.Step([] { StartUp(); });
  // StartUp returns only once a game is new or loaded, so the theme is kept for the whole title
  // screen.
  g.Step([] {
    if (MusicOn > 0) ThemeFree();
  });
}

void StartUp() {
  Guard g("StartUp");
  g.Step([] {
    if (!DD) Raise(ErrorCode::ObjectNotSet, "no display");
    ScreenSave = DD->CreateSurfaceFromFile(platform::PathForRead("\\Gfx\\title.bmp"), 640, 480,
                                           "ScreenSave");
  });
  int16_t choice = 0;
  // The title screen never calls MouseLogic, so this up-left arrow stays the cursor wherever the
  // mouse is.
  CursorNo = 7;
  std::string version = ReadVersionLabel();
  for (;;) {
    g.Step([] {
      Need(BackBuffer)
          .BltFast(0, 0, Need(ScreenSave), Rect{0, 0, 640, 480}, kBltNoColorKey | kBltWait);
    });
    g.Step([&] {
      if (!version.empty()) Need(BackBuffer).DrawText(20, 445, version);
    });
    // Uses the mouse position read on the previous turn of the loop. A click read further down
    // therefore acts on the choice that was just highlighted, even if the cursor has moved since.
    g.Step([&] {
      choice = TitleChoiceAt(MouseX, MouseY);
      if (choice == 0) return;
      const TitleItem& item = kTitleItems[static_cast<size_t>(choice - 1)];
      const SpriteRect& r = ExtraRects(choice - 1);
      Need(BackBuffer)
          .BltFast(item.highlightX, item.highlightY, Need(ExtrasSheet),
                   Rect{r.Left, r.Top, r.Right, r.Bottom}, kBltNoColorKey | kBltWait);
    });
    g.Step([] { MouseGet(); });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    if (MouseButton != 1) continue;
    if (choice == 1) {
      NewGame(g);
      return;
    }
    if (choice == 2) {
      // Waits for the release so that the press which chose Load is not still down when LoadGame
      // starts.
      WaitButtonsUp(g);
      int16_t loaded = 0;
      g.Step([&] { loaded = LoadGame(0); });
      // A result of 0 means no game was loaded, and the loop shows the title again.
      if (loaded != 0) return;
    } else if (choice == 3) {
      WaitButtonsUp(g);
      g.Step([] { GameDone(); });
      // Leaves through GameInit and Main to RunProgram, so the exploration loop is never entered
      // and the exit code is 0.
      throw ProgramEnd{0};
    }
  }
}

}  // namespace kel
