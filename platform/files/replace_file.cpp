#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/errors.h"

namespace kel::platform {

namespace {

std::optional<uint64_t> gDiskSpace;  // tests only: bytes left on a "full" disk

// write(2) that goes on after short writes and interruptions, and that
// honours the tests' disk limit. Returns 0 or an errno value.
int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    if (gDiskSpace) {
      if (*gDiskSpace == 0) return ENOSPC;
      chunk = static_cast<size_t>(std::min<uint64_t>(chunk, *gDiskSpace));
    }
    ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
    if (gDiskSpace) *gDiskSpace -= static_cast<uint64_t>(n);
  }
  return 0;
}

// Flushes a folder's entries (the rename) to the disk.
int SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the file itself is on the disk.
  return rc == EINVAL || rc == EROFS ? 0 : rc;
}

}  // namespace

std::optional<ReplaceFailure> ReplaceFile(const std::string& target, std::string_view bytes,
                                          Durability durability, const std::string& workPath) {
  using Stage = ReplaceFailure::Stage;
  const std::string work = workPath.empty() ? target + ".tmp~" : workPath;
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // O_NOFOLLOW: a link planted under the work file's name is not followed.
  int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return ReplaceFailure{Stage::Create, errno, work};
  auto fail = [&](Stage stage, int err, const std::string& path) {
    if (fd >= 0) ::close(fd);
    ::unlink(work.c_str());  // ours: we created or truncated it
    return ReplaceFailure{stage, err, path};
  };
  if (hadOld) {
    // The old file's permissions (a read-only slot stays read-only) and,
    // where the process may give it, its owner.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not permitted for an ordinary user giving away a file: keep ours.
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(Stage::Write, errno, work);
  }
  if (int err = WriteAll(fd, bytes)) return fail(Stage::Write, err, work);
  if (durability == Durability::Synced && ::fsync(fd) != 0) return fail(Stage::Write, errno, work);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(Stage::Write, errno, work);
  if (::rename(work.c_str(), target.c_str()) != 0) return fail(Stage::Replace, errno, target);
  if (durability == Durability::Synced) {
    if (int err = SyncFolder(std::filesystem::path(target).parent_path().string())) {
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
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  const bool wrote = WriteAll(fd, "k") == 0;
  ::close(fd);
  ::unlink(probe.c_str());
  return wrote;
}

void LimitDiskSpaceForTests(std::optional<uint64_t> bytes) { gDiskSpace = bytes; }

}  // namespace kel::platform
