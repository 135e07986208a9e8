/*
 * Collects files in memory until Commit, which goes over them twice: first to resolve and stage
 * each one, then to rename. The target and staged lists run in parallel, so index i means the same
 * file in both.
 */
#include "platform/files/file_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "base/errors.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"

namespace kel {

namespace {

void RemoveAll(const std::vector<std::string>& staged) {
  for (const std::string& p : staged) std::remove(p.c_str());
}

// The renames reach the disk with their folders' own records.
void SyncFolders(const std::vector<std::string>& targets) {
  std::set<std::string> folders;
  for (const std::string& t : targets)
    folders.insert(std::filesystem::path(t).parent_path().string());
  for (const std::string& f : folders) {
    int fd = ::open(f.c_str(), O_RDONLY | O_DIRECTORY);
    // The renames are already done by now, so a folder that cannot be opened is passed over, not
    // raised as a failure.
    if (fd < 0) continue;
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

void FileSet::Add(std::string relPath, std::string bytes) {
  files_.push_back(File{std::move(relPath), std::move(bytes)});
}

void FileSet::Commit() const {
  std::vector<std::string> targets;
  std::vector<std::string> staged;
  try {
    for (const File& f : files_) {
      targets.push_back(platform::PathForWrite(f.relPath));
      // The name is listed before the write, so the cleanup also covers a file whose write failed.
      staged.push_back(targets.back() + std::string(kStagedSuffix));
      WriteFileAtomicallyReal(staged.back(), f.bytes);
    }
  } catch (...) {
    RemoveAll(staged);
    throw;
  }
  // Every file is on disk whole: now the renames, each replacing one target.
  for (size_t i = 0; i < staged.size(); ++i) {
    std::error_code ec;
    std::filesystem::rename(staged[i], targets[i], ec);
    if (ec) {
      // Names before i are already renamed. With three files and a failure at i = 1, staged files
      // 1 and 2 are removed and target 0 keeps its new bytes.
      RemoveAll(std::vector<std::string>(staged.begin() + static_cast<long>(i), staged.end()));
      Raise(ErrorCode::PathAccess, targets[i]);
    }
  }
  SyncFolders(targets);
}

}  // namespace kel
