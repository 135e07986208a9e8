// The music around a cut scene: paused at the start, the scene song from
// the frame after command 14, freed at the end, the rest resumed; a missing
// scene resumes the music too.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "music/kel_music.h"
#include "platform/audio/audio.h"
#include "scene_fixture.h"
#include "world/cut_scene.h"
#include "world/cutscene_state.h"

namespace kel::test {
namespace {

TEST_F(SceneAudio, ASceneStartsItsSongAndGivesTheMapSongBack) {
  MusicOn = 1;
  Music->LoadSong(1, "\\music\\CutScene1.it", 0, false);  // stands for the map song
  Scenes("*,1,7,14,1,7,*\r\n");
  std::vector<std::pair<audio::State, bool>> seen;
  backend.OnFrame([&](const platform::FrameRecord&, const platform::Surface&, const Palette&) {
    seen.emplace_back(audio::ChannelIsActive(Music->Songs(1).Handle), Music->CheckSong(5));
  });
  CutScene(1);
  backend.OnFrame(nullptr);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(audio::State::Paused, false));
  EXPECT_EQ(seen[1],
            std::make_pair(audio::State::Paused, true));  // from the frame after command 14
  EXPECT_EQ(seen[2], std::make_pair(audio::State::Paused, true));
  EXPECT_EQ(CutSong, 1);
  EXPECT_FALSE(Music->CheckSong(5));  // freed at the end
  EXPECT_EQ(audio::ChannelIsActive(Music->Songs(1).Handle), audio::State::Playing);
}

TEST_F(SceneAudio, AMissingSceneResumesThePausedMusic) {
  MusicOn = 1;
  Music->LoadSong(1, "\\music\\CutScene1.it", 0, false);
  Scenes("*,1,7,*\r\n");
  CutScene(9);
  EXPECT_EQ(audio::ChannelIsActive(Music->Songs(1).Handle), audio::State::Playing);
  EXPECT_EQ(CutSong, 0);
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace kel::test
