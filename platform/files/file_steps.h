// The file-system steps that the file layer's writers take, one call each:
// creating, writing, syncing and closing a file, making a folder or a link,
// renaming, exchanging two folders, removing. Every change the safe writers
// (replace_file.h, folder_replace.h) make on disk goes through the steps in
// use, so that a stand-in can stop or fail any one of them (a full disk, a
// crash at a chosen moment). The real steps are the default.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace kel::platform {

class FileSteps {
 public:
  virtual ~FileSteps() = default;
  // Each returns 0 or an errno value.
  // Opens `path` for writing, created (with `mode`, less the umask) or
  // emptied; a link under that name is not followed.
  virtual int Create(const std::string& path, mode_t mode, int& fd);
  virtual int Write(int fd, std::string_view bytes);  // all of it, or the failure
  virtual int SyncFile(int fd);
  virtual int Close(int fd);
  // Flushes a folder's entries; a file system that cannot sync a folder
  // counts as synced.
  virtual int SyncFolder(const std::string& path);
  virtual int MakeFolder(const std::string& path, mode_t mode);
  virtual int MakeLink(const std::string& linkTarget, const std::string& path);
  virtual int Rename(const std::string& from, const std::string& to);
  // Swaps two existing entries of one folder in one step (EINVAL, ENOSYS or
  // EOPNOTSUPP where the file system cannot).
  virtual int Exchange(const std::string& a, const std::string& b);
  virtual int Remove(const std::string& path);        // a file or a link
  virtual int RemoveFolder(const std::string& path);  // an empty folder
};

// The steps in use: the real ones unless a UseFileSteps is alive.
FileSteps& Steps();

// Puts `steps` in use while it lives (the previous ones after).
class UseFileSteps {
 public:
  explicit UseFileSteps(FileSteps& steps);
  ~UseFileSteps();
  UseFileSteps(const UseFileSteps&) = delete;
  UseFileSteps& operator=(const UseFileSteps&) = delete;

 private:
  FileSteps* previous_;
};

}  // namespace kel::platform
