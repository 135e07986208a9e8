// Paths under the program folder.
//
// The game names every file as the program folder followed by a relative
// path written with "\" ("\data\temp\npc.dat"); the shipped files spell the
// same folder both "\gfx\" and "\Gfx\". Each component is therefore matched
// without regard to case against what is on disk. A relative path may not
// climb out of the program folder: ".." components and drive or root
// prefixes are refused (BadFileName), whatever text a data file supplies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kel::platform {

// The folder that holds the executable, unless a test or tool set another.
void SetProgramDir(const std::filesystem::path& dir);
const std::filesystem::path& ProgramDir();
// The folder of the running executable (/proc/self/exe).
std::filesystem::path ExecutableDir();

// Splits "\data\temp\npc.dat" (or with "/") into its components, refusing
// unsafe ones with KelError(BadFileName).
std::vector<std::string> SplitRelative(std::string_view rel);

// Matches `rel` component by component under `base`. Returns the real path
// when every component exists, else nothing.
std::optional<std::filesystem::path> FindUnder(const std::filesystem::path& base,
                                               std::string_view rel);

// The real path of an existing file under the program folder; raises
// FileNotFound (or PathNotFound for a missing folder) when there is none.
std::string PathForRead(std::string_view rel);
// The same, but a missing file gives the path as written under the program
// folder, for a caller whose own open reports the failure.
std::string PathForReadOrAsWritten(std::string_view rel);

// Where to write `rel`: the existing file of that name in any case, or the
// name as written inside the existing folder. Raises PathNotFound when the
// folder does not exist (the program creates no folders).
std::string PathForWrite(std::string_view rel);
std::string PathForWriteUnder(const std::filesystem::path& base, std::string_view rel);

bool FileExists(std::string_view rel);

// Creates the last folder of `rel` ("\data\save3") when no folder of that
// name (in any case) exists; its parent must exist. Raises PathNotFound or
// PathAccess when it cannot.
void CreateFolderIfMissing(std::string_view rel);

// File operations on program-folder paths; each raises a KelError on failure.
void CopyFileOver(std::string_view fromRel, std::string_view toRel);
void DeleteFileIfExists(std::string_view rel);
void RenameOver(std::string_view fromRel, std::string_view toRel);

}  // namespace kel::platform
