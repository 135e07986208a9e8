#include "tools/session_runner/session.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/run_state.h"
#include "game/startup.h"
#include "music/kel_music.h"
#include "platform/backend.h"
#include "platform/files/paths.h"
#include "state/globals.h"

namespace kel::session {

using platform::InputEvent;

namespace {

bool ParseButton(const std::string& s, int32_t& b) {
  if (s == "left" || s == "0")
    b = 0;
  else if (s == "right" || s == "1")
    b = 1;
  else
    return false;
  return true;
}

bool ParseInt(const std::string& s, int64_t& v) {
  try {
    size_t used = 0;
    v = std::stoll(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Parses "<event>" words after the due part; appends one or two events.
bool ParseEvent(std::vector<std::string>& w, size_t i, InputEvent::Due due, int64_t when,
                Script& sc) {
  auto need = [&](size_t n) { return w.size() == i + n; };
  auto needRange = [&](size_t lo, size_t hi) { return w.size() >= i + lo && w.size() <= i + hi; };
  if (w.size() <= i) return false;
  const std::string& kind = w[i];
  InputEvent e;
  e.due = due;
  e.when = when;
  int64_t a = 0, b = 0;
  if (kind == "key" && needRange(3, 4)) {
    if (!ParseInt(w[i + 2], a) || a < 0 || a > 255) return false;
    e.a = static_cast<int32_t>(a);
    if (w[i + 1] == "down" && need(3)) {
      e.kind = InputEvent::Kind::KeyDown;
    } else if (w[i + 1] == "up" && need(3)) {
      e.kind = InputEvent::Kind::KeyUp;
    } else if (w[i + 1] == "press") {
      int64_t hold = 100;
      if (w.size() == i + 4 && !ParseInt(w[i + 3], hold)) return false;
      e.kind = InputEvent::Kind::KeyDown;
      sc.events.push_back(e);
      e.kind = InputEvent::Kind::KeyUp;
      e.when = when + hold;
    } else {
      return false;
    }
    sc.events.push_back(e);
    return true;
  }
  if (kind == "move" && need(3)) {
    if (!ParseInt(w[i + 1], a) || !ParseInt(w[i + 2], b)) return false;
    e.kind = InputEvent::Kind::MouseMove;
    e.a = static_cast<int32_t>(a);
    e.b = static_cast<int32_t>(b);
    sc.events.push_back(e);
    return true;
  }
  if (kind == "button" && need(3)) {
    if (!ParseButton(w[i + 2], e.a)) return false;
    if (w[i + 1] == "down")
      e.kind = InputEvent::Kind::ButtonDown;
    else if (w[i + 1] == "up")
      e.kind = InputEvent::Kind::ButtonUp;
    else
      return false;
    sc.events.push_back(e);
    return true;
  }
  if (kind == "click" && needRange(2, 3)) {
    if (!ParseButton(w[i + 1], e.a)) return false;
    int64_t hold = 100;
    if (w.size() == i + 3 && !ParseInt(w[i + 2], hold)) return false;
    e.kind = InputEvent::Kind::ButtonDown;
    sc.events.push_back(e);
    e.kind = InputEvent::Kind::ButtonUp;
    e.when = when + hold;
    sc.events.push_back(e);
    return true;
  }
  return false;
}

std::string Escape(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '\t')
      o += "\\t";
    else if (c == '\n')
      o += "\\n";
    else if (c == '\\')
      o += "\\\\";
    else
      o += c;
  }
  return o;
}

}  // namespace

bool ParseTimeline(const std::string& text, Script& sc, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ws(line);
    std::vector<std::string> w;
    for (std::string t; ws >> t;) w.push_back(t);
    if (w.empty()) continue;
    bool ok = false;
    int64_t v = 0;
    if (w[0] == "seed" && w.size() == 2 && ParseInt(w[1], v)) {
      sc.seed = static_cast<uint64_t>(v);
      ok = true;
    } else if (w[0] == "limit" && w.size() == 2 && ParseInt(w[1], v) && v > 0) {
      sc.limitMs = v;
      ok = true;
    } else if (w[0] == "frame-ms" && w.size() == 2 && ParseInt(w[1], v) && v > 0) {
      sc.frameMs = static_cast<int32_t>(v);
      ok = true;
    } else if (w[0] == "fail-audio" && w.size() == 1) {
      sc.failAudio = true;
      ok = true;
    } else if ((w[0] == "at" || w[0] == "flip") && w.size() >= 3 && ParseInt(w[1], v)) {
      ok = ParseEvent(w, 2, w[0] == "at" ? InputEvent::Due::AtMs : InputEvent::Due::AtFlip, v, sc);
    } else if (w[0] == "shot" && w.size() == 4 && (w[1] == "at" || w[1] == "flip") &&
               ParseInt(w[2], v)) {
      sc.shots.push_back(
          {w[1] == "at" ? InputEvent::Due::AtMs : InputEvent::Due::AtFlip, v, w[3], false});
      ok = true;
    }
    if (!ok) {
      error = "line " + std::to_string(lineNo) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  return true;
}

Result Run(const Script& script, const Options& options) {
  namespace fs = std::filesystem;
  platform::HeadlessOptions ho;
  ho.frameMs = script.frameMs;
  ho.budgetMs = script.limitMs;
  ho.keepTexts = false;  // the record is streamed to the file below
  ho.seed = script.seed;
  platform::HeadlessBackend backend(ho);
  backend.FailAudioStart(script.failAudio);
  for (const InputEvent& e : script.events) backend.Schedule(e);

  std::ofstream texts;
  if (!options.textsFile.empty()) texts.open(options.textsFile, std::ios::binary);
  std::vector<Shot> shots = script.shots;
  fs::path outDir = options.outDir.empty() ? fs::current_path() : fs::path(options.outDir);

  // The text sink is the backend's; wrap it so texts reach the record as
  // they are drawn, tagged with the flip they will be shown by.
  platform::SetTextSink([&](const platform::Surface&, const platform::DrawnText& t) {
    if (texts) {
      texts << "text\t" << backend.Flips() + 1 << '\t' << backend.Now() << '\t' << t.x << '\t'
            << t.y << '\t' << int(t.colour) << '\t' << Escape(t.text) << '\n';
    }
  });
  auto take = [&](Shot& shot, int64_t flipNo, int64_t timeMs, const platform::Surface& s,
                  const platform::Palette& pal) {
    shot.taken = true;
    bool saved = platform::SavePng((outDir / shot.file).string(), s, pal);
    if (texts)
      texts << "shot\t" << flipNo << '\t' << timeMs << '\t' << shot.file << '\t'
            << (saved ? "ok" : "failed") << '\n';
  };
  backend.OnFrame([&](const platform::FrameRecord& f, const platform::Surface& s,
                      const platform::Palette& pal) {
    for (Shot& shot : shots) {
      if (!shot.taken && shot.due == InputEvent::Due::AtFlip && f.flipNo == shot.when)
        take(shot, f.flipNo, f.timeMs, s, pal);
    }
  });
  // A shot at a time is of what is on the screen at that moment: the last
  // frame shown, however long ago it was flipped (a screen that waits
  // without flipping, such as the story page, is still on show); black
  // before the first flip.
  const platform::Surface blank(640, 480, "Blank");
  const platform::Palette noColours{};
  bool timedShotsLeft = false;
  for (const Shot& shot : shots)
    timedShotsLeft = timedShotsLeft || shot.due == InputEvent::Due::AtMs;
  backend.OnClock([&] {
    if (!timedShotsLeft) return;
    timedShotsLeft = false;
    for (Shot& shot : shots) {
      if (shot.taken || shot.due != InputEvent::Due::AtMs) continue;
      if (backend.Now() < shot.when) {
        timedShotsLeft = true;
        continue;
      }
      const platform::Surface* on = backend.LastFrame();
      take(shot, backend.Flips(), backend.Now(), on ? *on : blank,
           on ? backend.LastPalette() : noColours);
    }
  });

  // Every program-wide value back to its start, so that sessions in one
  // process (the in-process end-to-end tests) each run as the first.
  ResetRunState();
  platform::SetProgramDir(options.programDir);
  platform::SetBackend(&backend);
  Result r;
  try {
    r.exitCode = RunProgram();
    r.end = Result::End::Program;
  } catch (const RunawayAbort& a) {
    r.end = Result::End::Limit;
    r.why = a.why;
  }
  // The process of a real run would end here and the system would take back
  // the audio device; a quit from the title screen or a cut-off session
  // never reaches the shut-down. Release it, so that the next session in
  // this process can start its audio again.
  Music.reset();
  AudioShutDown();
  platform::SetBackend(nullptr);
  platform::SetTextSink(nullptr);
  r.flips = backend.Flips();
  r.timeMs = backend.Now();
  if (texts) {
    for (const auto& [caption, text] : backend.MessageBoxes())
      texts << "box\t" << Escape(caption) << '\t' << Escape(text) << '\n';
    if (r.end == Result::End::Program)
      texts << "end\tprogram\t" << r.exitCode << '\n';
    else
      texts << "end\tlimit\t" << Escape(r.why) << '\n';
  }
  return r;
}

}  // namespace kel::session
