// The program's error codes and messages, and the exception that carries one.
//
// Every failure that a guarded step can meet is a KelError with one of the
// codes below; the guard writes the code and its message into errors.log.
// The numbers follow the classic runtime's well-known values so that a log
// reads familiar; the display codes are the display library's negative
// status values.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kel {

enum class ErrorCode : int32_t {
  InvalidCall = 5,              // "Invalid procedure call or argument"
  Overflow = 6,                 // "Overflow"
  OutOfMemory = 7,              // "Out of memory"
  OutOfRange = 9,               // "Subscript out of range"
  DivisionByZero = 11,          // "Division by zero"
  TypeMismatch = 13,            // "Type mismatch"
  BadFileName = 52,             // "Bad file name or number"
  FileNotFound = 53,            // "File not found"
  DeviceIO = 57,                // "Device I/O error"
  InputPastEnd = 62,            // "Input past end of file"
  PathAccess = 75,              // "Path/File access error"
  PathNotFound = 76,            // "Path not found"
  ObjectNotSet = 91,            // "Object variable or With block variable not set"
  BadRecord = 1001,             // "Malformed data record"
  DisplayFailed = -2147467259,  // "Display call failed"
  InvalidRect = -2005532522,    // "Invalid rectangle"
  SurfaceLost = -2005532222,    // "Surface lost"
};

// The fixed message of a code.
const char* ErrorMessage(ErrorCode code);

// A failure of one step. `detail` is for tests and debugging only; the log
// line carries the fixed message of the code (LoggedMessage), followed by
// the name of the file the failure concerns when one was given.
class KelError : public std::runtime_error {
 public:
  explicit KelError(ErrorCode code, std::string detail = {});
  ErrorCode code() const { return code_; }
  const std::string& detail() const { return detail_; }
  // The file the failure concerns; empty when the failure names none.
  const std::string& file() const { return file_; }
  void SetFile(std::string file) { file_ = std::move(file); }

 private:
  ErrorCode code_;
  std::string detail_;
  std::string file_;
};

[[noreturn]] void Raise(ErrorCode code, std::string detail = {});
// A failure that concerns one file, which its log line names.
[[noreturn]] void RaiseAbout(const std::string& file, ErrorCode code, std::string detail = {});

// The message a log line carries for the failure: the code's fixed message,
// then ": " and the file when the failure names one.
std::string LoggedMessage(const KelError& e);

// Control flow that must pass through every guard untouched. Neither derives
// from std::exception, so no guard can swallow it.
struct ProgramEnd {  // "end at once": unwinds to main, which returns code
  int exitCode = 0;
};
struct RunawayAbort {  // the headless backend's budget ran out
  std::string why;
};

}  // namespace kel
