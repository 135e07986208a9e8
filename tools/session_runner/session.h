// The scripted-session runner: the real game on the headless backend,
// driven by an input timeline, recording frames and drawn texts.
//
// Timeline file: one command per line; blank lines and text after "#" are
// ignored; numbers are decimal.
//
//   seed <n>                    seed of the random generator (else 1)
//   limit <ms>                  virtual-time limit (else 600000)
//   frame-ms <ms>               virtual time of one flip (else 16)
//   fail-audio                  the audio device refuses to start
//   at <ms> <event>             an input event at a virtual time
//   flip <n> <event>            an input event at a flip number (first = 1)
//   shot at <ms> <file.png>     save what is on the screen at ms
//   shot flip <n> <file.png>    save the frame of flip n
//
// Events:
//   key down <scan>   key up <scan>   key press <scan> [<hold>]
//   move <dx> <dy>
//   button down <b>   button up <b>   click <b> [<hold>]      (b: left, right, 0, 1)
// A press or click releases after <hold> (ms after "at", flips after "flip";
// 100 unless given). Scan codes are the keyboard scan codes (Enter 28,
// Space 57, Q 16, Esc 1, ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless_backend.h"

namespace kel::session {

struct Shot {
  platform::InputEvent::Due due = platform::InputEvent::Due::AtMs;
  int64_t when = 0;
  std::string file;
  bool taken = false;
};

struct Script {
  std::vector<platform::InputEvent> events;
  std::vector<Shot> shots;
  uint64_t seed = 1;
  int64_t limitMs = 600000;
  int32_t frameMs = 16;
  bool failAudio = false;
};

// Parses a timeline. On a bad line returns false with `error` naming it.
bool ParseTimeline(const std::string& text, Script& script, std::string& error);

struct Result {
  enum class End { Program, Limit } end = End::Program;
  int exitCode = 0;
  std::string why;  // the limit's message
  int64_t flips = 0;
  int64_t timeMs = 0;
};

struct Options {
  std::string programDir;
  std::string outDir;     // where shots go (relative names); empty = current
  std::string textsFile;  // the drawn-text record; empty = none
};

Result Run(const Script& script, const Options& options);

}  // namespace kel::session
