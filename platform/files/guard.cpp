#include "platform/files/guard.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "base/run_state.h"
#include "platform/files/paths.h"

namespace kel {

std::string FormatErrorLine(std::string_view name, int32_t code, std::string_view message) {
  std::string line(name);
  line += ", ";
  if (code >= 0) line += ' ';
  line += std::to_string(code);
  line += ", ";
  line += message;
  return line;
}

namespace {

void WriteLine(const std::string& path, std::string_view line, const char* mode) {
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fwrite("\r\n", 1, 2, f);
  std::fclose(f);
}

// How often each line has gone into each error log since that log was
// started. A failure inside drawing repeats on every frame; past
// kMaxRepeats the same line is not written again, so the log says what
// broke without filling the disk (or costing a file open per frame).
std::unordered_map<std::string, int>& RepeatCounts() {
  static std::unordered_map<std::string, int> counts;
  return counts;
}

void ForgetLog(const std::string& logPath) {
  std::erase_if(RepeatCounts(),
                [&](const auto& entry) { return entry.first.rfind(logPath + '\n', 0) == 0; });
}

// Each run starts a new error log.
[[maybe_unused]] const bool kResets = (OnRunReset([] { RepeatCounts().clear(); }), true);

bool FirstFewTimes(const std::string& logPath, const std::string& line) {
  int& n = RepeatCounts()[logPath + '\n' + line];
  if (n >= kMaxRepeats) {
    // A log that is gone was taken away (or emptied into a new one) since
    // its lines were counted: the new log has not seen this line yet.
    std::error_code ec;
    if (std::filesystem::exists(logPath, ec) || ec) return false;
    ForgetLog(logPath);
    RepeatCounts()[logPath + '\n' + line] = 1;
    return true;
  }
  ++n;
  return true;
}

}  // namespace

void AppendLogLine(std::string_view relativePath, std::string_view line) {
  WriteLine(platform::PathForWrite(relativePath), line, "ab");
}

void LogError(std::string_view name, int32_t code, std::string_view message) {
  std::string path = platform::PathForWrite("\\errors.log");
  std::string line = FormatErrorLine(name, code, message);
  if (FirstFewTimes(path, line)) WriteLine(path, line, "ab");
}

void InitErrorLog() {
  std::string path = platform::PathForWrite("\\errors.log");
  ForgetLog(path);
  WriteLine(path, "Initialized error log.", "wb");
}

ErrorInFlight CurrentError() {
  ErrorCode code = ErrorCode::InvalidCall;
  try {
    throw;
  } catch (const KelError& e) {
    return {static_cast<int32_t>(e.code()), LoggedMessage(e)};
  } catch (const std::bad_alloc&) {
    code = ErrorCode::OutOfMemory;
  } catch (const std::out_of_range&) {
    code = ErrorCode::OutOfRange;
  } catch (const std::exception&) {
    code = ErrorCode::InvalidCall;
  }
  return {static_cast<int32_t>(code), ErrorMessage(code)};
}

void LogCurrentException(std::string_view name) {
  ErrorInFlight e = CurrentError();
  LogError(name, e.code, e.message);
}

}  // namespace kel
