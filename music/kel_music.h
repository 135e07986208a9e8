// The music player: six song slots, map songs that cross-fade and chain
// their parts, and the battle and cut-scene songs of slots 0 and 5.
//
// The player has no error guard of its own: a failure inside one of its
// operations (a song number outside 0..5, a bad file name) passes to the
// caller, whose guard logs it under the caller's name. Failures of the audio
// layer come back as results and are ignored: a module that cannot be
// loaded gives handle 0, whose channel reads as stopped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ranged_array.h"
#include "base/run_state.h"
#include "state/music_state.h"

namespace kel {

struct SongSlot {
  uint32_t Handle = 0;   // the loaded module's handle; 0 before the first load
  int16_t Part = 1;      // the part now loaded, from 1
  int16_t Parts = 0;     // parts of the song; after the last comes part 1
  int32_t Position = 0;  // where the song faded out (0 = from the start)
  std::array<char, 8> Name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};  // file stem, blank-padded

  void SetName(std::string_view name);
  std::string NameWithoutBlanks() const;
};

class KelMusic {
 public:
  // Full volume of a channel, as the audio layer is set up at start.
  static constexpr int32_t kFullVolume = 250;

  KelMusic();
  ~KelMusic();
  KelMusic(const KelMusic&) = delete;
  KelMusic& operator=(const KelMusic&) = delete;

  // Makes slot SongNo the current map song, cross-fading from the old one.
  void ChangeSong(int16_t SongNo);
  // The per-pass service of fades and part chaining.
  void CheckState();
  // True when the slot's channel is playing, stalled or paused.
  bool CheckSong(int16_t Slot);
  void PauseMusic();
  void ResumeMusic();
  void KillSong(int16_t Slot);
  // Loads a module into the slot and starts it. File is a program-folder
  // path ("\music\Battle1.it"), matched without regard to case.
  void LoadSong(int16_t Slot, const std::string& File, int32_t Position, bool Silent);

  int16_t CurSong = -1;   // the slot that plays, or fades in
  int16_t LastSong = -1;  // the slot that fades out
  bool Fading = false;
  RangedArray<SongSlot, 0, 5> Songs;

 private:
  bool Active(int16_t slot);
  // Loads the slot's next part (part 1 after the last) from its start and
  // plays it at `volume`.
  void NextPart(int16_t slot, int32_t volume);
  // Silences and stops the slot's channel, its place saved in Position.
  void StopSaving(int16_t slot);
  // The slot's channel position as the 32-bit value kept in Position; 0
  // when the channel is gone (so a lost song starts its part afresh).
  int32_t PlaceOf(int16_t slot);
  std::string PartFile(int16_t slot) const;

  // The volume last given to the song fading out: a part that ends during
  // the fade-out is followed by the next one at this volume.
  int32_t fadeOutVolume_ = 0;
};

// Sets a channel's position (the 32-bit value widened with an upper half of
// 0); returns the layer's result, 1 done or 0 failed.
int32_t ChannelSetPosition(uint32_t Handle, int32_t Pos);

// Start-up: the title theme, looped, and the player in Music. Guarded.
void MusicInit();
// Shut-down: releases the player. Guarded.
void MusicDone();

// --- entry points for start-up, the title screen and the M key ---

// The load step's audio set-up: maximum volume value 250, global music
// volume 125, output at 44100 Hz. False when the output cannot start (the
// caller shows "Can't initialize BASS music library." and ends).
bool AudioStartUp();
// The load step's last audio steps: stop the output and free everything.
void AudioShutDown();
// After the title screen: frees the title theme (it stops).
void ThemeFree();

// The title theme's stream handle; 0 until MusicInit. Only the music reads
// and writes it.
inline uint32_t ThemeStream = 0;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kKelMusicStart{ThemeStream};
// The M key: switches music off (the player is released) or on (a new
// player fades in the song of map mapNo). Unguarded, like the player.
void MusicKey(int16_t mapNo);

// The real path of a program-folder file, matched without regard to case;
// when there is none, the path as written (so opening it fails).
std::string ProgramFilePath(std::string_view rel);

}  // namespace kel
