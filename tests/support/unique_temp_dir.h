// A new, empty folder under the system's temporary folder that no other
// process can be given: tests of several worktrees and of several ctest
// runs share /tmp, and a folder named only after the test would be emptied
// and refilled under a run of the same test elsewhere.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kel::test {

inline std::filesystem::path UniqueTempDir(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!::mkdtemp(tmpl.data()))
    throw std::runtime_error("cannot make a temporary folder from " + tmpl);
  return tmpl;
}

}  // namespace kel::test
