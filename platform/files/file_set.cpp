#include "platform/files/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "platform/files/file_steps.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"

namespace kel {

namespace fs = std::filesystem;
using platform::FileSteps;
using platform::Steps;

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A failed step: writing (the disk) or anything else (the folders).
[[noreturn]] void Fail(int err, const fs::path& path, bool writing = false) {
  Raise(writing ? ErrorCode::DeviceIO : ErrorCode::PathAccess,
        path.string() + ": " + std::strerror(err));
}

bool Lstat(const fs::path& p, struct stat& st) { return ::lstat(p.c_str(), &st) == 0; }

// Where a folder really is: a link (also a chain of links, also one whose
// folder is missing) is followed to the place it names.
fs::path FollowLinks(fs::path p) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) break;
    fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = (to.is_absolute() ? to : p.parent_path() / to).lexically_normal();
    if (p.filename().empty()) p = p.parent_path();
  }
  return p;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  return p.string() + std::string(suffix);
}

// Removes a file, a link or a whole folder through the steps. Returns the
// first failure (0 when all is gone); what can be removed is removed.
int RemoveTree(const fs::path& p) {
  struct stat st {};
  if (!Lstat(p, st)) return errno == ENOENT ? 0 : errno;
  FileSteps& s = Steps();
  if (!S_ISDIR(st.st_mode)) return s.Remove(p.string());
  int first = 0;
  std::error_code ec;
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(p, ec)) entries.push_back(e.path());
  if (ec) first = ec.value();
  for (const fs::path& e : entries) {
    int err = RemoveTree(e);
    if (!first) first = err;
  }
  int err = s.RemoveFolder(p.string());
  return first ? first : err;
}

// Writes a new file whole and syncs it; `like` is the file it replaces or
// copies, whose permissions (and owner, where permitted) it takes.
void WriteNew(const fs::path& path, std::string_view bytes, const struct stat* like) {
  FileSteps& s = Steps();
  int fd = -1;
  if (int err = s.Create(path.string(), 0666, fd)) Fail(err, path);
  auto fail = [&](int err) {
    s.Close(fd);
    Fail(err, path, true);
  };
  if (like) {
    if (::fchown(fd, like->st_uid, like->st_gid) != 0) {
      // Not permitted for an ordinary user giving away a file: keep ours.
    }
    if (::fchmod(fd, like->st_mode & 07777) != 0) fail(errno);
  }
  if (int err = s.Write(fd, bytes)) fail(err);
  if (int err = s.SyncFile(fd)) fail(err);
  if (int err = s.Close(fd)) Fail(err, path, true);
}

// Copies an entry the new folder does not write (a file, a link, a folder
// with all it holds) from the old folder into the new one.
void CarryOver(const fs::path& from, const fs::path& to) {
  struct stat st {};
  if (!Lstat(from, st)) Fail(errno, from);
  FileSteps& s = Steps();
  if (S_ISREG(st.st_mode)) {
    WriteNew(to, ReadWholeFileReal(from.string()), &st);
  } else if (S_ISLNK(st.st_mode)) {
    std::error_code ec;
    fs::path target = fs::read_symlink(from, ec);
    if (ec) Fail(ec.value(), from);
    if (int err = s.MakeLink(target.string(), to.string())) Fail(err, to);
  } else if (S_ISDIR(st.st_mode)) {
    if (int err = s.MakeFolder(to.string(), 0700)) Fail(err, to);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(from, ec))
      CarryOver(e.path(), to / e.path().filename());
    if (ec) Fail(ec.value(), from);
    if (::chmod(to.c_str(), st.st_mode & 07777) != 0) Fail(errno, to);
    if (int err = s.SyncFolder(to.string())) Fail(err, to, true);
  } else {
    Raise(ErrorCode::PathAccess, from.string() + ": cannot be copied");
  }
}

bool ExchangeRefused(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP; }

}  // namespace

void FileSet::Add(std::string name, std::string bytes) {
  files_.push_back(File{std::move(name), std::move(bytes)});
}

std::optional<KelError> FileSet::Commit(std::string_view relFolder) const {
  FileSteps& s = Steps();
  const fs::path folder = FollowLinks(platform::PathForWrite(relFolder));
  const fs::path parent = folder.parent_path();
  struct stat st {};
  if (!Lstat(folder, st)) {
    if (errno != ENOENT) Fail(errno, folder);
    if (int err = s.MakeFolder(folder.string(), 0777)) Fail(err, folder);
    if (int err = s.SyncFolder(parent.string())) Fail(err, parent, true);
    if (!Lstat(folder, st)) Fail(errno, folder);
  }
  if (!S_ISDIR(st.st_mode)) Raise(ErrorCode::PathAccess, folder.string() + ": not a folder");
  // A folder the player made read-only keeps what it holds.
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) Fail(errno, folder);

  const fs::path work = WithSuffix(folder, platform::kWorkFolderSuffix);
  const fs::path old = WithSuffix(folder, platform::kOldFolderSuffix);
  // Left by a replacement that went wrong earlier in this run.
  for (const fs::path& p : {work, old}) {
    if (int err = RemoveTree(p)) Fail(err, p);
  }

  try {
    if (int err = s.MakeFolder(work.string(), 0700)) Fail(err, work);
    std::map<std::string, std::string> held;  // lower-case name -> name as held
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
      held.emplace(Lower(e.path().filename().string()), e.path().filename().string());
    if (ec) Fail(ec.value(), folder);
    std::set<std::string> written;
    for (const File& f : files_) {
      auto it = held.find(Lower(f.name));
      const std::string name = it != held.end() ? it->second : f.name;
      struct stat oldFile {};
      const bool hadOld = Lstat(folder / name, oldFile) && S_ISREG(oldFile.st_mode);
      WriteNew(work / name, f.bytes, hadOld ? &oldFile : nullptr);
      written.insert(Lower(name));
    }
    for (const auto& [lower, name] : held) {
      if (written.count(lower) || platform::IsWorkName(name)) continue;
      CarryOver(folder / name, work / name);
    }
    if (::chmod(work.c_str(), st.st_mode & 07777) != 0) Fail(errno, work);
    if (::chown(work.c_str(), st.st_uid, st.st_gid) != 0) {
      // Not permitted for an ordinary user: the folder stays ours.
    }
    if (int err = s.SyncFolder(work.string())) Fail(err, work, true);
  } catch (...) {
    RemoveTree(work);
    throw;
  }

  // The one step that puts the new save in place.
  fs::path leftover = work;
  int err = s.Exchange(folder.string(), work.string());
  if (err && ExchangeRefused(err)) {
    if ((err = s.Rename(folder.string(), old.string())) == 0) {
      if ((err = s.Rename(work.string(), folder.string())) != 0) {
        s.Rename(old.string(), folder.string());  // the old folder back
      }
    }
    leftover = old;
  }
  if (err) {
    RemoveTree(work);
    Fail(err, folder);
  }

  std::optional<KelError> tidy;
  if (int e = s.SyncFolder(parent.string())) {
    tidy = KelError(ErrorCode::DeviceIO, parent.string() + ": " + std::strerror(e));
  }
  if (int e = RemoveTree(leftover); e && !tidy) {
    tidy = KelError(ErrorCode::PathAccess, leftover.string() + ": " + std::strerror(e));
  }
  return tidy;
}

namespace platform {

bool IsWorkName(std::string_view name) {
  return EndsWith(name, ".tmp~") || EndsWith(name, kWorkFolderSuffix) ||
         EndsWith(name, kOldFolderSuffix);
}

namespace {

// Finishes or undoes an interrupted replacement of `folder` (its real
// place). Returns the first failure.
int RecoverFolder(const fs::path& folder) {
  FileSteps& s = Steps();
  const fs::path work = WithSuffix(folder, kWorkFolderSuffix);
  const fs::path old = WithSuffix(folder, kOldFolderSuffix);
  struct stat st {};
  const bool hasWork = Lstat(work, st) && S_ISDIR(st.st_mode);
  const bool hasOld = Lstat(old, st) && S_ISDIR(st.st_mode);
  int first = 0;
  auto note = [&](int err) {
    if (!first) first = err;
  };
  if (!Lstat(folder, st) && errno == ENOENT && hasOld) {
    // Between the two renames: the old folder is renamed away only once the
    // new one is complete and synced, so the new one goes in.
    note(s.Rename((hasWork ? work : old).string(), folder.string()));
    note(s.SyncFolder(folder.parent_path().string()));
  }
  // What is left beside the folder is either an unfinished new folder or
  // the old one: both go.
  if (hasWork) note(RemoveTree(work));
  if (hasOld) note(RemoveTree(old));
  return first;
}

// Removes the work files (not folders of such a name) in one folder.
int RemoveWorkFiles(const fs::path& dir) {
  int first = 0;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    struct stat st {};
    if ((EndsWith(name, ".tmp~") || EndsWith(name, kWorkFolderSuffix)) && Lstat(e.path(), st) &&
        S_ISREG(st.st_mode))
      files.push_back(e.path());
  }
  for (const fs::path& f : files) {
    int err = Steps().Remove(f.string());
    if (!first) first = err;
  }
  return first;
}

}  // namespace

void RecoverInterruptedReplaces(const fs::path& parent) {
  std::error_code ec;
  if (!fs::is_directory(parent, ec)) return;
  // Every folder that may have been replaced: the bases of the work folders
  // found here, and the folders that links here point to.
  std::set<fs::path> folders;
  std::vector<fs::path> subfolders;
  for (const auto& e : fs::directory_iterator(parent, ec)) {
    const std::string name = e.path().filename().string();
    struct stat st {};
    if (!Lstat(e.path(), st)) continue;
    if (S_ISDIR(st.st_mode)) {
      for (std::string_view suffix : {kWorkFolderSuffix, kOldFolderSuffix}) {
        if (EndsWith(name, suffix))
          folders.insert(parent / name.substr(0, name.size() - suffix.size()));
      }
      if (!IsWorkName(name)) subfolders.push_back(e.path());
    } else if (S_ISLNK(st.st_mode)) {
      folders.insert(FollowLinks(e.path()));
    }
  }
  if (ec) Fail(ec.value(), parent);
  int first = 0;
  auto note = [&](int err) {
    if (!first) first = err;
  };
  for (const fs::path& f : folders) note(RecoverFolder(f));
  // The folders themselves, as they now stand (a recovered one included).
  for (const fs::path& f : folders) {
    if (fs::is_directory(f, ec) &&
        std::find(subfolders.begin(), subfolders.end(), f) == subfolders.end())
      subfolders.push_back(f);
  }
  note(RemoveWorkFiles(parent));
  for (const fs::path& f : subfolders) note(RemoveWorkFiles(f));
  if (first) Fail(first, parent);
}

}  // namespace platform

}  // namespace kel
