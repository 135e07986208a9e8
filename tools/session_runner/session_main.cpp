// kel_session: runs the game on the headless backend from a timeline.
//
//   kel_session --dir PROGRAM_FOLDER --timeline FILE [--seed N]
//               [--limit-ms N] [--texts FILE] [--out DIR]
//
// Exit status: the game's own exit code when it ended, 124 when the time
// limit ran out first, 2 for bad arguments or a bad timeline.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/files/textfields.h"
#include "tools/session_runner/session.h"

int main(int argc, char** argv) {
  using namespace kel::session;
  Options opt;
  std::string timeline;
  std::string seed, limit;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "kel_session: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--dir")
      opt.programDir = next();
    else if (a == "--timeline")
      timeline = next();
    else if (a == "--seed")
      seed = next();
    else if (a == "--limit-ms")
      limit = next();
    else if (a == "--texts")
      opt.textsFile = next();
    else if (a == "--out")
      opt.outDir = next();
    else {
      std::cerr << "kel_session: unknown argument " << a << "\n";
      return 2;
    }
  }
  if (opt.programDir.empty() || timeline.empty()) {
    std::cerr << "usage: kel_session --dir PROGRAM_FOLDER --timeline FILE [--seed N] [--limit-ms "
                 "N] [--texts FILE] [--out DIR]\n";
    return 2;
  }
  // Folders are refused before anything runs: a program folder that is not
  // there would start a game with no world, and shots into a missing folder
  // would all fail.
  auto isFolder = [](const std::string& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
  };
  if (!isFolder(opt.programDir)) {
    std::cerr << "kel_session: --dir " << opt.programDir << ": no such folder\n";
    return 2;
  }
  if (!opt.outDir.empty() && !isFolder(opt.outDir)) {
    std::cerr << "kel_session: --out " << opt.outDir << ": no such folder\n";
    return 2;
  }
  Script script;
  std::string error;
  try {
    if (!ParseTimeline(kel::ReadWholeFileReal(timeline), script, error)) {
      std::cerr << "kel_session: " << timeline << ": " << error << "\n";
      return 2;
    }
    if (!seed.empty()) script.seed = std::stoull(seed);
    if (!limit.empty()) script.limitMs = std::stoll(limit);
  } catch (const std::exception& e) {
    std::cerr << "kel_session: " << e.what() << "\n";
    return 2;
  }
  Result r = Run(script, opt);
  if (r.end == Result::End::Limit) {
    std::cerr << "kel_session: time limit: " << r.why << " (flips " << r.flips << ", " << r.timeMs
              << " ms)\n";
    return 124;
  }
  std::cerr << "kel_session: game ended with code " << r.exitCode << " (flips " << r.flips << ", "
            << r.timeMs << " ms)\n";
  return r.exitCode;
}
