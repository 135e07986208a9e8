// A copy of the build's program folder (the demo world, without the
// executables) for the benchmarks to work on, made once per run in a new
// temporary folder and removed at exit: a benchmark never writes into the
// build's own program folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kel::bench {

inline const std::filesystem::path& ProgramCopy() {
  namespace fs = std::filesystem;
  struct Copy {
    fs::path dir;
    Copy() {
      std::string tmpl = (fs::temp_directory_path() / "kel_bench_XXXXXX").string();
      if (!::mkdtemp(tmpl.data())) std::abort();
      dir = tmpl;
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(KEL_PROGRAM_DIR, ec)) {
        const bool program = e.is_regular_file() && ::access(e.path().c_str(), X_OK) == 0;
        if (!program)
          fs::copy(e.path(), dir / e.path().filename(), fs::copy_options::recursive, ec);
      }
    }
    ~Copy() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  };
  static const Copy copy;
  return copy.dir;
}

}  // namespace kel::bench
