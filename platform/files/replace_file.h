// Files written by write-new-then-rename: the one way the game and
// Savemend write a file.
//
// The new content goes into a work file beside the target (the target's
// name + ".tmp~" unless the caller names one), which is renamed over the
// target only once it is complete, so a failed write (a full disk, a
// folder that cannot be written) leaves the old file whole. The new file
// takes the old file's permissions, and its owner where the process may
// give it. A synced write (the default: slot files, the working copy, the
// journal, the preferences hold the player's progress) flushes the work
// file to the disk before the rename and the folder after it, so the
// write counts as done only once it would survive a power cut. Every step
// on disk goes through the file steps in use (file_steps.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kel::platform {

enum class Durability { Synced, Plain };

struct ReplaceFailure {
  enum class Stage { Create, Write, Replace } stage = Stage::Write;
  int error = 0;     // errno
  std::string path;  // the work file (Create, Write) or the target (Replace)
};

// Writes `bytes` to `target` (a real path). Returns the failure, if any;
// the target is then unchanged and no work file is left behind (a work-file
// name that is taken by something other than a file is left alone).
std::optional<ReplaceFailure> ReplaceFile(const std::string& target, std::string_view bytes,
                                          Durability durability = Durability::Synced,
                                          const std::string& workPath = {});

// The same, raising KelError (PathAccess when the work file cannot be made
// or renamed, DeviceIO when it cannot be written whole).
void ReplaceFileOrRaise(const std::string& target, std::string_view bytes,
                        Durability durability = Durability::Synced,
                        const std::string& workPath = {});

// Whether a file can be made and written in `folder` (a real path): a
// one-byte probe file is created there and removed again.
bool CanWriteIn(const std::string& folder);

}  // namespace kel::platform
