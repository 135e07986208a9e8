#include "platform/files/file_steps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kel::platform {

namespace {

FileSteps& RealSteps() {
  static FileSteps real;
  return real;
}

// Set only by a UseFileSteps, which puts the previous steps back when it
// ends; a reset of the run state leaves it alone, so steps put in use
// around a whole run stay in use for it.
FileSteps*& CurrentSteps() {
  static FileSteps* current = &RealSteps();
  return current;
}

}  // namespace

int FileSteps::Create(const std::string& path, mode_t mode, int& fd) {
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  return fd < 0 ? errno : 0;
}

int FileSteps::Write(int fd, std::string_view bytes) {
  // Goes on after short writes and interruptions.
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

int FileSteps::SyncFile(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int FileSteps::Close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int FileSteps::SyncFolder(const std::string& path) {
  int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return rc == EINVAL || rc == EROFS ? 0 : rc;
}

int FileSteps::MakeFolder(const std::string& path, mode_t mode) {
  return ::mkdir(path.c_str(), mode) == 0 ? 0 : errno;
}

int FileSteps::MakeLink(const std::string& linkTarget, const std::string& path) {
  return ::symlink(linkTarget.c_str(), path.c_str()) == 0 ? 0 : errno;
}

int FileSteps::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileSteps::Exchange(const std::string& a, const std::string& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

int FileSteps::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int FileSteps::RemoveFolder(const std::string& path) {
  return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

FileSteps& Steps() { return *CurrentSteps(); }

UseFileSteps::UseFileSteps(FileSteps& steps) : previous_(CurrentSteps()) {
  CurrentSteps() = &steps;
}

UseFileSteps::~UseFileSteps() { CurrentSteps() = previous_; }

}  // namespace kel::platform
