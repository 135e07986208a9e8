// The files of one folder (a save slot), replaced all at once.
//
// Commit() writes every file of the set into a work folder beside the
// folder (its name + ".new~"), together with a copy of everything else the
// folder holds, syncs each file and the work folder, and then exchanges the
// two folders in one step (renameat2 RENAME_EXCHANGE). Where the file system
// cannot exchange, the folder is renamed to its name + ".old~" and the work
// folder to the folder's name. The parent folder is synced, then the old
// folder removed. A folder that is a symbolic link keeps its link: the
// folder it points to is the one replaced, in its own parent.
//
// A failure before the exchange removes the work folder and raises: the
// folder is as it was. A crash at any moment leaves the old folder or the
// new one whole, plus work folders that RecoverInterruptedReplaces finishes
// or removes at the next start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace kel {

class FileSet {
 public:
  // A file name inside the folder ("loc.dat") and the file's bytes. A file
  // the folder already holds under another case keeps that spelling.
  void Add(std::string name, std::string bytes);
  size_t size() const { return files_.size(); }

  // Replaces the folder `relFolder` (a program-folder path, "\data\save3";
  // created when missing, inside an existing parent). Raises when the
  // folder could not be replaced (then it is unchanged). Once the new
  // folder is in place, a failure of the tidying after it (the sync of the
  // parent, the removal of the old folder) is returned, not raised: the
  // replacement stands and the next start removes what is left.
  std::optional<KelError> Commit(std::string_view relFolder) const;

 private:
  struct File {
    std::string name;
    std::string bytes;
  };
  std::vector<File> files_;
};

namespace platform {

// The names of the work folders beside a folder being replaced: the new
// content before the exchange (the old content right after it), and the
// old folder between the two renames where the exchange is refused.
inline constexpr std::string_view kWorkFolderSuffix = ".new~";
inline constexpr std::string_view kOldFolderSuffix = ".old~";

// Whether a name is one of the file layer's work names (a work file of a
// replaced file, a work folder of a replaced folder).
bool IsWorkName(std::string_view name);

// Finishes or undoes what an interrupted replacement left under `parent`
// (the data folder): a folder without its new content in place gets the new
// (complete) or the old one back, then every work folder is removed, also
// beside the folders that links in `parent` point to; work files (".tmp~",
// ".new~") in `parent` and in its folders are removed. Each folder is then
// the old content or the new one, whole. Raises the first failure after
// trying everything.
void RecoverInterruptedReplaces(const std::filesystem::path& parent);

}  // namespace platform

}  // namespace kel
