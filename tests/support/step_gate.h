// File steps that count every step the file layer takes and, at a chosen
// step, end the process on the spot (as a crash or a power cut would) or
// fail that step with an errno; and that may refuse the folder exchange as
// a file system without it does.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "platform/files/file_steps.h"

namespace kel::test {

class StepGate : public platform::FileSteps {
 public:
  enum class At { Nothing, Crash, Fail };
  static constexpr int kCrashExit = 77;

  StepGate() = default;
  StepGate(int step, At what, int error = EIO) : step_(step), what_(what), error_(error) {}
  // The exchange answers EINVAL, as on a file system that cannot exchange.
  bool refuseExchange = false;

  int steps() const { return count_; }
  // "Create <path>", ... one line per step taken, in order.
  const std::vector<std::string>& taken() const { return taken_; }

  int Create(const std::string& p, mode_t mode, int& fd) override {
    if (int e = Gate("Create", p)) return e;
    return FileSteps::Create(p, mode, fd);
  }
  int Write(int fd, std::string_view bytes) override {
    if (int e = Gate("Write", "")) return e;
    return FileSteps::Write(fd, bytes);
  }
  int SyncFile(int fd) override {
    if (int e = Gate("SyncFile", "")) return e;
    return FileSteps::SyncFile(fd);
  }
  int Close(int fd) override {
    if (int e = Gate("Close", "")) {
      FileSteps::Close(fd);
      return e;
    }
    return FileSteps::Close(fd);
  }
  int SyncFolder(const std::string& p) override {
    if (int e = Gate("SyncFolder", p)) return e;
    return FileSteps::SyncFolder(p);
  }
  int MakeFolder(const std::string& p, mode_t mode) override {
    if (int e = Gate("MakeFolder", p)) return e;
    return FileSteps::MakeFolder(p, mode);
  }
  int MakeLink(const std::string& to, const std::string& p) override {
    if (int e = Gate("MakeLink", p)) return e;
    return FileSteps::MakeLink(to, p);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (int e = Gate("Rename", from + " -> " + to)) return e;
    return FileSteps::Rename(from, to);
  }
  int Exchange(const std::string& a, const std::string& b) override {
    if (int e = Gate("Exchange", a + " <-> " + b)) return e;
    if (refuseExchange) return EINVAL;
    return FileSteps::Exchange(a, b);
  }
  int Remove(const std::string& p) override {
    if (int e = Gate("Remove", p)) return e;
    return FileSteps::Remove(p);
  }
  int RemoveFolder(const std::string& p) override {
    if (int e = Gate("RemoveFolder", p)) return e;
    return FileSteps::RemoveFolder(p);
  }

 private:
  int Gate(const char* kind, const std::string& what) {
    ++count_;
    taken_.push_back(std::string(kind) + " " + what);
    if (count_ != step_) return 0;
    if (what_ == At::Crash) ::_exit(kCrashExit);
    return what_ == At::Fail ? error_ : 0;
  }
  int step_ = INT_MAX;
  At what_ = At::Nothing;
  int error_ = EIO;
  int count_ = 0;
  std::vector<std::string> taken_;
};

}  // namespace kel::test
