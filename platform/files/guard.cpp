#include "platform/files/guard.h"

#include <cstdio>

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

}  // namespace

void AppendLogLine(std::string_view relativePath, std::string_view line) {
  WriteLine(platform::PathForWrite(relativePath), line, "ab");
}

void LogError(std::string_view name, int32_t code, std::string_view message) {
  AppendLogLine("\\errors.log", FormatErrorLine(name, code, message));
}

void InitErrorLog() { WriteLine(platform::PathForWrite("\\errors.log"), "Initialized error log.", "wb"); }

ErrorInFlight CurrentError() {
  ErrorCode code = ErrorCode::InvalidCall;
  try {
    throw;
  } catch (const KelError& e) {
    code = e.code();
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
