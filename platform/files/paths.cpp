#include "platform/files/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <string>
#include <system_error>
#include <unordered_map>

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

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What a folder held when it was last read, by lower-case name, and the
// folder's modification and status-change times then (the second cannot be
// set back by anyone). A name looked for again and again (a missing
// song part, on every pass) is answered from here while the folder is
// unchanged, instead of reading a folder of thousands of files each time.
struct FolderListing {
  struct timespec modified {};
  struct timespec changed {};
  std::unordered_map<std::string, std::string> byLowerName;  // first spelling met
};

std::unordered_map<std::string, FolderListing>& Listings() {
  static std::unordered_map<std::string, FolderListing> listings;
  return listings;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The folder's entry named `name` in any case, from a fresh or remembered
// reading of the folder.
std::optional<fs::path> FindInListing(const fs::path& dir, const std::string& name) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  const std::string key = dir.string();
  auto& listings = Listings();
  auto it = listings.find(key);
  if (it == listings.end() || !SameTime(it->second.modified, st.st_mtim) ||
      !SameTime(it->second.changed, st.st_ctim)) {
    FolderListing fresh;
    fresh.modified = st.st_mtim;
    fresh.changed = st.st_ctim;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      fresh.byLowerName.emplace(Lower(entry.path().filename().string()),
                                entry.path().filename().string());
    }
    if (ec) return std::nullopt;
    // A change within the last two seconds may not have moved the folder's
    // time on yet (coarse file-system clocks): such a reading is used once
    // and not remembered.
    const bool settled = std::time(nullptr) - st.st_mtim.tv_sec >= 2;
    if (!settled) {
      auto found = fresh.byLowerName.find(Lower(name));
      if (found == fresh.byLowerName.end()) return std::nullopt;
      return dir / found->second;
    }
    it = listings.insert_or_assign(key, std::move(fresh)).first;
  }
  auto found = it->second.byLowerName.find(Lower(name));
  if (found == it->second.byLowerName.end()) return std::nullopt;
  return dir / found->second;
}

// The entry of `dir` named `name` in any case; the exact spelling wins.
std::optional<fs::path> MatchEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::path exact = dir / name;
  if (fs::exists(exact, ec)) return exact;
  auto found = FindInListing(dir, name);
  // The remembered spelling must still be there (it is, unless the folder
  // changed within the same tick of its clock).
  if (found && fs::exists(*found, ec)) return found;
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
