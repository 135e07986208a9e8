// The players' backend on a real X display (an Xvfb of its own, 1024 x 768,
// so the frame is shown stretched by 1.6): the pointer moved to a place, as
// a tablet, a remote desktop or a virtual machine moves it, moves the cursor
// as far as the pointer went on the frame; a mouse's relative motion keeps
// its own units, one to a frame pixel; neither is counted twice.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_backend.h"

extern char** environ;

namespace kel::platform {
namespace {

// An X server of the test's own, on a free display number, ended with the
// test. `display` stays empty when it could not be started.
class OwnXServer {
 public:
  OwnXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                          "1024x768x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      pid_ = 0;
      close(fds[0]);
      return;
    }
    // The server writes its display number when it is ready.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) display = ":" + number;
  }
  ~OwnXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  std::string display;

 private:
  pid_t pid_ = 0;
};

class PointerOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server.display.empty()) << "Xvfb (package xvfb) could not be started";
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("KEL_WINDOWED");
  }

  // Moves the X pointer with xdotool (package xdotool).
  static void Xdo(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << "xdotool " << args;
  }

  // Reads the mouse until the motion summed reaches `want` or two seconds
  // have gone by, then a quarter second longer, so that motion counted
  // twice would show; returns the sum.
  static std::pair<int32_t, int32_t> MotionOf(SdlBackend& backend,
                                              std::pair<int32_t, int32_t> want) {
    using Clock = std::chrono::steady_clock;
    std::pair<int32_t, int32_t> sum{0, 0};
    auto until = Clock::now() + std::chrono::seconds(2);
    bool reached = false;
    while (Clock::now() < until) {
      const MouseReading m = backend.ReadMouse();
      sum.first += m.dx;
      sum.second += m.dy;
      if (!reached && sum == want) {
        reached = true;
        until = Clock::now() + std::chrono::milliseconds(250);
      }
      SDL_Delay(5);
    }
    return sum;
  }

  OwnXServer server;
};

TEST_F(PointerOnX11, APointerPutInAPlaceMovesTheCursorThereAndAMouseKeepsItsUnits) {
  SdlBackend backend;
  std::string why;
  ASSERT_TRUE(backend.HasDisplay(why)) << why;
  ASSERT_TRUE(backend.OpenDisplay());
  Surface front(640, 480);
  backend.Present(front, Palette{});
  int w = 0, h = 0;
  ASSERT_EQ(SDL_GetRendererOutputSize(backend.Renderer(), &w, &h), 0);
  ASSERT_EQ(w, 1024);
  ASSERT_EQ(h, 768);

  // A first place, from wherever the pointer started; what that motion is
  // does not matter here.
  Xdo("mousemove 160 160");  // frame pixel (100, 100)
  (void)MotionOf(backend, {INT32_MAX, INT32_MAX});
  // SDL's relative mode is on: the place comes from asking the X server.
  EXPECT_TRUE(SDL_GetRelativeMouseMode());

  struct Move {
    const char* what;
    std::string xdotool;
    std::pair<int32_t, int32_t> want;
  } moves[] = {
      {"put in a place: as far as the pointer went on the frame", "mousemove 480 320", {200, 100}},
      {"a mouse: its own units, not the pointer's stretched place",
       "mousemove_relative 10 5",
       {10, 5}},
      {"a place again, measured from where the mouse left the pointer (490, 325)",
       "mousemove 800 640",
       {500 - 306, 400 - 203}},
      {"a mouse moving back", "mousemove_relative -- -30 20", {-30, 20}},
      {"the frame's top-left corner", "mousemove 0 0", {0 - 481, 0 - 412}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    Xdo(m.xdotool);
    EXPECT_EQ(MotionOf(backend, m.want), m.want);
  }
}

}  // namespace
}  // namespace kel::platform
