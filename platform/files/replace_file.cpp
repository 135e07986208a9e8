/*
 * Fills a work file, gives it the old file's mode and renames it over the target; a separate probe
 * tells whether a folder takes new files. ReplaceFile reports a failure by stage and errno, and
 * ReplaceFileOrRaise turns that into an error code and text. Creating, writing, syncing, closing,
 * renaming and removing the work file go through Steps(), while owner and mode are set directly on
 * its descriptor.
 */
#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/errors.h"
#include "platform/files/file_steps.h"

namespace kel::platform {

namespace {

// A bare name such as "a.dat" has an empty parent path, which SyncFolder opens as ".".
int SyncFolderOf(const std::string& target) {
  return Steps().SyncFolder(std::filesystem::path(target).parent_path().string());
}

}  // namespace

std::optional<ReplaceFailure> ReplaceFile(const std::string& target, std::string_view bytes,
                                          Durability durability, const std::string& workPath) {
  using Stage = ReplaceFailure::Stage;
  const std::string work = workPath.empty() ? target + ".tmp~" : workPath;
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // O_NOFOLLOW: a link planted under the work file's name is not followed.
  FileSteps& steps = Steps();
  int fd = -1;
  // Returns without fail, which would remove an entry that this call did not open.
  if (int err = steps.Create(work, 0666, fd)) return ReplaceFailure{Stage::Create, err, work};
  auto fail = [&](Stage stage, int err, const std::string& path) {
    if (fd >= 0) steps.Close(fd);
    steps.Remove(work);  // ours: we created or truncated it
    return ReplaceFailure{stage, err, path};
  };
  if (hadOld) {
    // The old file's permissions (a read-only slot stays read-only) and,
    // where the process may give it, its owner.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not permitted for an ordinary user giving away a file: keep ours.
    }
    // Follows fchown, which can clear the set-user and set-group bits. The mask drops the file
    // type: 0100444 gives 0444, and the descriptor already open stays writable.
    if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(Stage::Write, errno, work);
  }
  if (int err = steps.Write(fd, bytes)) return fail(Stage::Write, err, work);
  if (durability == Durability::Synced) {
    if (int err = steps.SyncFile(fd)) return fail(Stage::Write, err, work);
  }
  int closed = steps.Close(fd);
  // Keeps fail from closing the number again, when it may already belong to another file.
  fd = -1;
  if (closed != 0) return fail(Stage::Write, closed, work);
  if (int err = steps.Rename(work, target)) return fail(Stage::Replace, err, target);
  if (durability == Durability::Synced) {
    if (int err = SyncFolderOf(target)) {
      return ReplaceFailure{Stage::Replace, err, target};
    }
  }
  return std::nullopt;
}

void ReplaceFileOrRaise(const std::string& target, std::string_view bytes, Durability durability,
                        const std::string& workPath) {
  auto failure = ReplaceFile(target, bytes, durability, workPath);
  if (!failure) return;
  const std::string detail = failure->path + ": " + std::strerror(failure->error);
  Raise(
      failure->stage == ReplaceFailure::Stage::Write ? ErrorCode::DeviceIO : ErrorCode::PathAccess,
      detail);
}

bool CanWriteIn(const std::string& folder) {
  std::string probe = (std::filesystem::path(folder) / ".kel-write-probe-XXXXXX").string();
  // mkstemp puts the name it chose into probe itself, so Remove below gets the real one.
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  const bool wrote = Steps().Write(fd, "k") == 0;
  Steps().Close(fd);
  Steps().Remove(probe);
  return wrote;
}

}  // namespace kel::platform
