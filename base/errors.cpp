/*
 * Turns an error code into its fixed text and builds the exceptions that carry it. Both raising
 * functions end in a throw of KelError, and the one that takes a file name attaches it first so
 * that LoggedMessage can append it later.
 */
#include "base/errors.h"

namespace kel {

const char* ErrorMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::InvalidCall: return "Invalid procedure call or argument";
    case ErrorCode::Overflow: return "Overflow";
    case ErrorCode::OutOfMemory: return "Out of memory";
    case ErrorCode::OutOfRange: return "Subscript out of range";
    case ErrorCode::DivisionByZero: return "Division by zero";
    case ErrorCode::TypeMismatch: return "Type mismatch";
    case ErrorCode::BadFileName: return "Bad file name or number";
    case ErrorCode::FileNotFound: return "File not found";
    case ErrorCode::DeviceIO: return "Device I/O error";
    case ErrorCode::InputPastEnd: return "Input past end of file";
    case ErrorCode::PathAccess: return "Path/File access error";
    case ErrorCode::PathNotFound: return "Path not found";
    case ErrorCode::ObjectNotSet: return "Object variable or With block variable not set";
    case ErrorCode::BadRecord: return "Malformed data record";
    case ErrorCode::DisplayFailed: return "Display call failed";
    case ErrorCode::InvalidRect: return "Invalid rectangle";
    case ErrorCode::SurfaceLost: return "Surface lost";
  }
  // Reached only by a value that is no named enumerator, such as an integer cast to ErrorCode, so
  // the result is never null.
  return "Application-defined or object-defined error";
}

KelError::KelError(ErrorCode code, std::string detail)
    : std::runtime_error(ErrorMessage(code)), code_(code), detail_(std::move(detail)) {}

void Raise(ErrorCode code, std::string detail) { throw KelError(code, std::move(detail)); }

void RaiseAbout(const std::string& file, ErrorCode code, std::string detail) {
  // Built as a named object because the file must be set before the throw; the thrown exception
  // takes it along.
  KelError e(code, std::move(detail));
  e.SetFile(file);
  throw e;
}

std::string LoggedMessage(const KelError& e) {
  // With a file set, FileNotFound gives "File not found: " and then the name.
  std::string message = ErrorMessage(e.code());
  if (!e.file().empty()) message += ": " + e.file();
  return message;
}

}  // namespace kel
