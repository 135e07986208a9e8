// Savemend's one window: "Savemend v4.4", 504 x 336 pixels, a read-only
// log text box with a vertical scroll bar, light text on a dark background.
// The user cannot close it; the program closes it when the repair is done.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace savemend {

class LogWindow {
 public:
  // Opens the window; nothing when no display can be used.
  static std::unique_ptr<LogWindow> Open();
  ~LogWindow();

  // Appends one line and shows it at the next Pump.
  void Append(const std::string& line);
  // Processes pending window events (close requests are ignored) and
  // repaints when something changed.
  void Pump();
  // A message box over the window; false when it could not be shown.
  bool ShowError(const std::string& title, const std::string& message);
  // False when no font could be loaded: the lines are then not readable.
  bool HasText() const;

  struct Impl;

 private:
  explicit LogWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace savemend
