// The error guard: every step of a guarded procedure runs inside Step();
// a step that fails is skipped after one line "Name, code, message" has been
// appended to \errors.log, and the procedure goes on with its next step.
//
//   Guard g("MapLoad");
//   g.Step([&] { ReadIndex(); });
//   if (g.Test([&] { return MapNo > 400; })) { ... }   // failed test = held
//
// KelError and any std::exception are caught; ProgramEnd and RunawayAbort
// are not (they do not derive from std::exception) and pass through.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "base/errors.h"

namespace kel {

// The log line for one failure, without its line end.
std::string FormatErrorLine(std::string_view name, int32_t code, std::string_view message);

// A line that repeats (the same procedure, code and message) is written to
// one error log at most this many times between two starts of the log.
inline constexpr int kMaxRepeats = 3;

// Appends one line to \errors.log (opened, written and closed again),
// unless that same line is already in it kMaxRepeats times.
void LogError(std::string_view name, int32_t code, std::string_view message);

// Empties \errors.log and writes its first line "Initialized error log.".
void InitErrorLog();

// Appends one plain line (CR LF) to a log file in the program folder, such
// as \collide.txt or \music.txt. Failures to write are ignored: a log must
// never become a failure of its own.
void AppendLogLine(std::string_view relativePath, std::string_view line);

// The code and message of whatever exception is in flight, as the guard
// would log them (LoggedMessage). Call only from a catch.
struct ErrorInFlight {
  int32_t code = 0;
  std::string message;
};
ErrorInFlight CurrentError();

// Logs whatever exception is in flight under `name`. Call only from a catch.
void LogCurrentException(std::string_view name);

class Guard {
 public:
  explicit Guard(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Runs one step; returns true when it completed, false when it failed
  // (and was logged).
  template <class F>
  bool Step(F&& f) {
    try {
      std::forward<F>(f)();
      return true;
    } catch (const std::exception&) {
      LogCurrentException(name_);
      ++failures_;
      return false;
    }
  }

  // A condition's test. When evaluating it fails, the failure is logged and
  // the test counts as held (true).
  template <class F>
  bool Test(F&& f) {
    try {
      return static_cast<bool>(std::forward<F>(f)());
    } catch (const std::exception&) {
      LogCurrentException(name_);
      ++failures_;
      return true;
    }
  }

  // How many steps failed so far (for callers and tests that care).
  int failures() const { return failures_; }

 private:
  std::string name_;
  int failures_ = 0;
};

}  // namespace kel
