#include "platform/files/paths.h"

#include <cctype>
#include <system_error>
#include <unistd.h>

#include "base/errors.h"
#include "platform/files/replace_file.h"
#include "platform/files/textfields.h"

namespace kel::platform {

namespace fs = std::filesystem;

namespace {

fs::path& ProgramDirStorage() {
  static fs::path dir = ExecutableDir();
  return dir;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The entry of `dir` named `name` in any case; the exact spelling wins.
std::optional<fs::path> MatchEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::path exact = dir / name;
  if (fs::exists(exact, ec)) return exact;
  fs::directory_iterator it(dir, ec);
  if (ec) return std::nullopt;
  for (const auto& entry : it) {
    if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  }
  return std::nullopt;
}

}  // namespace

void SetProgramDir(const fs::path& dir) { ProgramDirStorage() = dir; }
const fs::path& ProgramDir() { return ProgramDirStorage(); }

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path();
  return exe.parent_path();
}

std::vector<std::string> SplitRelative(std::string_view rel) {
  std::vector<std::string> parts;
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    if (cur == "..") Raise(ErrorCode::BadFileName, "path climbs out of the program folder");
    if (cur != ".") parts.push_back(cur);
    cur.clear();
  };
  for (char c : rel) {
    if (c == '\\' || c == '/') {
      flush();
    } else if (c == ':' || c == '\0') {
      Raise(ErrorCode::BadFileName, "drive or control character in path");
    } else {
      cur += c;
    }
  }
  flush();
  return parts;
}

std::optional<fs::path> FindUnder(const fs::path& base, std::string_view rel) {
  fs::path cur = base;
  for (const auto& part : SplitRelative(rel)) {
    auto next = MatchEntry(cur, part);
    if (!next) return std::nullopt;
    cur = *next;
  }
  return cur;
}

std::string PathForRead(std::string_view rel) {
  auto p = FindUnder(ProgramDir(), rel);
  std::error_code ec;
  if (!p || !fs::is_regular_file(*p, ec)) Raise(ErrorCode::FileNotFound, std::string(rel));
  return p->string();
}

std::string PathForReadOrAsWritten(std::string_view rel) {
  if (auto found = FindUnder(ProgramDir(), rel)) return found->string();
  fs::path p = ProgramDir();
  for (const auto& part : SplitRelative(rel)) p /= part;
  return p.string();
}

std::string PathForWriteUnder(const fs::path& base, std::string_view rel) {
  auto parts = SplitRelative(rel);
  if (parts.empty()) Raise(ErrorCode::BadFileName, std::string(rel));
  fs::path dir = base;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    auto next = MatchEntry(dir, parts[i]);
    std::error_code ec;
    if (!next || !fs::is_directory(*next, ec)) Raise(ErrorCode::PathNotFound, std::string(rel));
    dir = *next;
  }
  if (auto existing = MatchEntry(dir, parts.back())) return existing->string();
  return (dir / parts.back()).string();
}

std::string PathForWrite(std::string_view rel) { return PathForWriteUnder(ProgramDir(), rel); }

bool FileExists(std::string_view rel) {
  auto p = FindUnder(ProgramDir(), rel);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

void CreateFolderIfMissing(std::string_view rel) {
  std::error_code ec;
  fs::path p = PathForWrite(rel);
  if (fs::is_directory(p, ec)) return;
  if (!fs::create_directory(p, ec) || ec) Raise(ErrorCode::PathAccess, p.string());
}

void CopyFileOver(std::string_view fromRel, std::string_view toRel) {
  // Read whole, then written through a work file renamed over the target
  // and flushed to the disk: the copies are the working copy of the world.
  std::string bytes = ReadWholeFileReal(PathForRead(fromRel));
  ReplaceFileOrRaise(PathForWrite(toRel), bytes);
}

void DeleteFileIfExists(std::string_view rel) {
  auto p = FindUnder(ProgramDir(), rel);
  if (!p) return;
  std::error_code ec;
  fs::remove(*p, ec);
  if (ec) Raise(ErrorCode::PathAccess, p->string());
}

void RenameOver(std::string_view fromRel, std::string_view toRel) {
  std::string from = PathForRead(fromRel);
  std::string to = PathForWrite(toRel);
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) Raise(ErrorCode::PathAccess, to);
}

}  // namespace kel::platform
