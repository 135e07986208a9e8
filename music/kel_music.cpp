#include "music/kel_music.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/checked.h"
#include "base/errors.h"
#include "platform/audio/audio.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"

namespace kel {

namespace {

// Modules are loaded with volume ramping and free themselves when they end
// or are stopped: that is how the player notices that a part has ended.
constexpr uint32_t kSongFlags = audio::kRampSensitive | audio::kAutoFree;

}  // namespace

void SongSlot::SetName(std::string_view name) {
  Name.fill(' ');
  std::copy_n(name.begin(), std::min(name.size(), Name.size()), Name.begin());
}

std::string SongSlot::NameWithoutBlanks() const {
  std::string s;
  for (char c : Name) {
    if (c != ' ') s += c;
  }
  return s;
}

KelMusic::KelMusic() {
  static constexpr struct {
    const char* name;
    int16_t parts;
  } kTable[6] = {{"Battle", 0}, {"TownA", 3}, {"TownB", 2}, {"Travel", 3}, {"Dungeon", 2}, {"", 0}};
  for (int16_t s = 0; s <= 5; ++s) {
    SongSlot& slot = Songs(s);
    slot.Handle = 0;
    slot.SetName(kTable[s].name);
    slot.Parts = kTable[s].parts;
    slot.Part = 1;
    slot.Position = 0;
  }
  // The music note. A note that cannot be written is logged and must not
  // cost the player: the player is made all the same.
  Guard("KelMusic").Step([] {
    WriteFileAtomically("\\music.txt", "Music object initialized\r\n", platform::Durability::Plain);
  });
  CurSong = -1;
  LastSong = -1;
  Fading = false;
}

KelMusic::~KelMusic() {
  for (int16_t s = 0; s <= 5; ++s) audio::MusicFree(Songs(s).Handle);
}

bool KelMusic::Active(int16_t slot) {
  return audio::ChannelIsActive(Songs(slot).Handle) != audio::State::Stopped;
}

std::string KelMusic::PartFile(int16_t slot) const {
  const SongSlot& s = Songs(slot);
  return "\\music\\" + s.NameWithoutBlanks() + std::to_string(s.Part) + ".it";
}

void KelMusic::NextPart(int16_t slot, int32_t volume) {
  SongSlot& s = Songs(slot);
  s.Part = Add16(s.Part, 1);
  if (s.Part > s.Parts) s.Part = 1;
  s.Position = 0;
  s.Handle = audio::MusicLoad(platform::PathForReadOrAsWritten(PartFile(slot)), kSongFlags);
  // The volume is set before the song starts, so not one buffer of it is
  // heard louder.
  if (volume != kFullVolume)
    audio::ChannelSetAttributes(s.Handle, audio::kFrequencyUnchanged, volume, audio::kPanUnchanged);
  audio::MusicPlay(s.Handle);
}

int32_t KelMusic::PlaceOf(int16_t slot) {
  int64_t at = audio::ChannelGetPosition(Songs(slot).Handle);
  return at < 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(at));  // the lower 32 bits
}

void KelMusic::StopSaving(int16_t slot) {
  SongSlot& s = Songs(slot);
  int32_t freq = 0, vol = 0, pan = 0;
  audio::ChannelGetAttributes(s.Handle, &freq, &vol, &pan);
  audio::ChannelSetAttributes(s.Handle, freq, 0, pan);
  s.Position = PlaceOf(slot);
  audio::ChannelStop(s.Handle);
}

void KelMusic::LoadSong(int16_t Slot, const std::string& File, int32_t Position, bool Silent) {
  SongSlot& s = Songs(Slot);
  s.Handle = audio::MusicLoad(platform::PathForReadOrAsWritten(File), kSongFlags);
  if (Position > 0) ChannelSetPosition(s.Handle, s.Position);
  if (Silent)
    audio::ChannelSetAttributes(s.Handle, audio::kFrequencyUnchanged, 0, audio::kPanUnchanged);
  audio::MusicPlay(s.Handle);
}

void KelMusic::ChangeSong(int16_t SongNo) {
  if (SongNo == CurSong) return;
  SongSlot& s = Songs(SongNo);  // a number outside 0..5 fails here, before any change
  if (!Active(SongNo)) LoadSong(SongNo, PartFile(SongNo), s.Position, true);
  // A fade still running loses its fading-out song to this change: stop it
  // with its place saved, as the fade would have at its end, rather than
  // leave it playing on, unserved, at whatever volume it had reached.
  if (Fading && LastSong >= 0 && LastSong != SongNo && Active(LastSong)) StopSaving(LastSong);
  LastSong = CurSong;
  CurSong = SongNo;
  Fading = true;
  fadeOutVolume_ = 0;
  if (LastSong >= 0)
    audio::ChannelGetAttributes(Songs(LastSong).Handle, nullptr, &fadeOutVolume_, nullptr);
}

void KelMusic::CheckState() {
  if (CurSong < 0) return;  // no song chosen yet: nothing to serve
  if (!Fading) {
    if (!Active(CurSong)) NextPart(CurSong, kFullVolume);
    return;
  }
  // A fading-out song whose part ends goes on with its next part at the
  // volume the fade has reached, and the fade carries on from there.
  if (LastSong >= 0 && !Active(LastSong)) NextPart(LastSong, fadeOutVolume_);
  if (!Active(CurSong)) NextPart(CurSong, kFullVolume);

  if (LastSong >= 0) {
    SongSlot& last = Songs(LastSong);
    int32_t freq = audio::kFrequencyUnchanged, vol = fadeOutVolume_, pan = audio::kPanUnchanged;
    audio::ChannelGetAttributes(last.Handle, &freq, &vol, &pan);
    // Never below 0: -1 would tell the layer to leave the volume as it is,
    // and a song already silent would then play on, never stopped.
    vol = std::max(Sub32(vol, 1), int32_t{0});
    fadeOutVolume_ = vol;
    audio::ChannelSetAttributes(last.Handle, freq, vol, pan);
    if (vol == 0) {
      last.Position = PlaceOf(LastSong);
      audio::ChannelStop(last.Handle);
      // The fade ends here when the new song reaches full volume with this
      // pass, as it does when the two volumes have kept summing to full.
      // Otherwise (the new song started lower, after a change in the middle
      // of a fade) it goes on fading in alone until it is at full volume.
      int32_t curVol = 0;
      audio::ChannelGetAttributes(Songs(CurSong).Handle, nullptr, &curVol, nullptr);
      if (curVol + 1 >= kFullVolume) {
        Fading = false;
      } else {
        LastSong = -1;
      }
    }
  }

  SongSlot& cur = Songs(CurSong);
  int32_t freq = 0, vol = 0, pan = 0;
  audio::ChannelGetAttributes(cur.Handle, &freq, &vol, &pan);
  vol = Add32(vol, 1);
  if (vol > kFullVolume) {
    if (LastSong >= 0 && Active(LastSong)) StopSaving(LastSong);
    vol = kFullVolume;
    Fading = false;
  }
  audio::ChannelSetAttributes(cur.Handle, freq, vol, pan);
}

bool KelMusic::CheckSong(int16_t Slot) {
  return audio::ChannelIsActive(Songs(Slot).Handle) != audio::State::Stopped;
}

void KelMusic::PauseMusic() {
  for (int16_t s = 0; s <= 5; ++s) {
    if (audio::ChannelIsActive(Songs(s).Handle) == audio::State::Playing)
      audio::ChannelPause(Songs(s).Handle);
  }
}

void KelMusic::ResumeMusic() {
  for (int16_t s = 0; s <= 5; ++s) {
    if (audio::ChannelIsActive(Songs(s).Handle) == audio::State::Paused)
      audio::ChannelResume(Songs(s).Handle);
  }
}

void KelMusic::KillSong(int16_t Slot) { audio::MusicFree(Songs(Slot).Handle); }

int32_t ChannelSetPosition(uint32_t Handle, int32_t Pos) {
  uint64_t wide = static_cast<uint32_t>(Pos);  // upper half 0
  return audio::ChannelSetPosition(Handle, wide) ? 1 : 0;
}

void MusicInit() {
  Guard g("MusicInit");
  g.Step([] {
    constexpr std::string_view kTheme = "\\music\\theme.mp3";
    const std::string theme = platform::PathForReadOrAsWritten(kTheme);
    ThemeStream = audio::StreamCreateFile(theme, 0);
    // A missing theme leaves the title silent; one that is there but does
    // not play is named in the log.
    if (ThemeStream == 0 && audio::IsInitialized() && platform::FileExists(kTheme)) {
      RaiseAbout(theme, ErrorCode::BadRecord, "title theme does not decode");
    }
  });
  g.Step([] { audio::StreamPlay(ThemeStream, false, audio::kLoop); });
  g.Step([] { Music = std::make_shared<KelMusic>(); });
}

void MusicDone() {
  Guard g("MusicDone");
  g.Step([] { Music.reset(); });
}

bool AudioStartUp() {
  audio::SetConfig(audio::Option::MaxVolume, KelMusic::kFullVolume);
  audio::SetConfig(audio::Option::MusicVolume, 125);
  return audio::Init(44100);
}

void AudioShutDown() {
  audio::Stop();
  audio::Free();
}

void ThemeFree() { audio::StreamFree(ThemeStream); }

void MusicKey(int16_t mapNo) {
  if (MusicOn > 0) {
    Music.reset();
    MusicOn = 0;
    return;
  }
  Music = std::make_shared<KelMusic>();
  MusicOn = 1;
  Music->ChangeSong(MapSongs(mapNo));
}

}  // namespace kel
