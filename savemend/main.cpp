// Savemend: brings the saved games in the folder that holds it (the game's
// data folder) up to date with the master NPC and OBJ files there. It takes
// no arguments, asks nothing, shows its progress and closes itself when done.
// Without a display it prints the progress lines to standard output.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "platform/files/paths.h"
#include "savemend/log_window.h"
#include "savemend/repair.h"

int main(int argc, char** argv) {
  // It takes no arguments: anything given (--help included) only prints how
  // it is used, and nothing is repaired.
  if (argc > 1) {
    std::cerr
        << "usage: savemend\n"
           "Run from the game's data folder (beside obj.dat, npc.dat and save1 ... save11), with "
           "no\n"
           "arguments: it rebuilds every save slot's obj.dat and npc.dat from the master files.\n";
    return 2;
  }
  const auto folder = kel::platform::ExecutableDir();
  auto window = savemend::LogWindow::Open();
  const bool echo = !window || !window->HasText();

  auto sink = [&](const std::string& line) {
    if (window) window->Append(line);
    if (echo) {
      std::cout << line << '\n';
      std::cout.flush();
    }
  };
  auto eachBlock = [&] {
    if (window) window->Pump();
  };

  try {
    savemend::RepairSaves(folder, sink, eachBlock);
  } catch (const std::exception& e) {
    if (window) window->Pump();
    const std::string message = std::string("Savemend stopped. ") + e.what();
    if (!window || !window->ShowError("Savemend v4.4", message)) {
      std::cerr << message << '\n';
    }
    return 1;
  }
  if (window) window->Pump();
  return 0;
}
