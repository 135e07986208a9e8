// Several files that belong together (the files of a saved game), written
// all or nothing.
//
// Each file is first written whole under a temporary name beside its target
// (through WriteFileAtomicallyReal, the one safe writer, flushed to the
// disk). Only when every file of the set was written are the temporaries
// renamed over the targets, and the folders flushed after the renames.
// A failure before that removes the temporaries and leaves every target as
// it was; Commit() then raises the failure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kel {

class FileSet {
 public:
  // A program-folder path ("\data\save3\loc.dat") and the file's bytes.
  void Add(std::string relPath, std::string bytes);
  void Commit() const;
  size_t size() const { return files_.size(); }

 private:
  struct File {
    std::string relPath;
    std::string bytes;
  };
  std::vector<File> files_;
};

// The suffix of a file of a set written but not yet renamed over its target.
inline constexpr std::string_view kStagedSuffix = ".new~";

}  // namespace kel
