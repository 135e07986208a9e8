#include "world/journal.h"

#include <cmath>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "platform/files/binfile.h"
#include "platform/files/guard.h"
#include "platform/files/textfields.h"
#include "state/globals.h"

namespace kel {

namespace {

constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

using Entries = RangedArray<JournalRecord, 0, kJournalEntries - 1>;

void PutI16(std::string& out, int16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void PutI32(std::string& out, int32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}

// A length-prefixed string; texts longer than a 16-bit length cannot be
// stored and are a data error rather than a silently cut record.
void PutText(std::string& out, const std::string& text) {
  if (text.size() > 32767) Raise(ErrorCode::Overflow, "journal text too long");
  PutI16(out, static_cast<int16_t>(text.size()));
  out += text;
}

class Cursor {
 public:
  explicit Cursor(const std::string& bytes)
      : file_(std::vector<uint8_t>(bytes.begin(), bytes.end())) {}
  int16_t I16() {
    int16_t v = file_.ReadI16(pos_);
    pos_ += 2;
    return v;
  }
  int32_t I32() {
    int32_t v = file_.ReadI32(pos_);
    pos_ += 4;
    return v;
  }
  std::string Text() {
    int16_t len = I16();
    if (len < 0) Raise(ErrorCode::BadRecord, "negative text length");
    std::string t = file_.ReadText(pos_, static_cast<size_t>(len));
    pos_ += static_cast<size_t>(len);
    return t;
  }
  size_t Left() const { return file_.Size() - pos_; }

 private:
  BinFile file_;
  size_t pos_ = 0;
};

// Adding a paragraph: an empty last paragraph is replaced, otherwise the
// text becomes a new last paragraph. A list without paragraphs has no last
// element to look at: that is the block's failure.
void AddParagraph(JournalRecord& e, const std::string& text) {
  if (e.Lines.empty()) Raise(ErrorCode::OutOfRange, "paragraph list without elements");
  if (e.Lines.back().empty()) {
    e.Lines.back() = text;
  } else {
    e.Lines.push_back(text);
  }
}

// The operand count of each command, for reading a block through without
// carrying it out.
int OperandsOf(int16_t command) {
  switch (command) {
    case 0:
    case 6: return 1;
    case 1:
    case 4:
    case 5:
    case 7: return 2;
    case 2: return 3;
    case 8: return 7;
    default: return 0;
  }
}

void LogJournalError(int32_t code, std::string_view message) {
  AppendLogLine("\\errors.log",
                "JournalScript error #" + std::to_string(code) + ", " + std::string(message));
}

}  // namespace

std::string JournalFileBytes(const Entries& entries) {
  std::string out;
  for (const JournalRecord& e : entries) {
    PutI16(out, e.ID);
    PutI16(out, e.Diff);
    PutI16(out, e.Tab);
    PutI16(out, e.Spare.X);
    PutI16(out, e.Spare.Y);
    PutI16(out, e.Marker.X);
    PutI16(out, e.Marker.Y);
    PutI16(out, e.Done);
    PutI16(out, e.Used);
    if (e.Lines.empty()) {
      PutI16(out, 0);
    } else {
      PutI16(out, 1);
      PutI32(out, static_cast<int32_t>(e.Lines.size()));
      PutI32(out, 0);
      for (const std::string& line : e.Lines) PutText(out, line);
    }
    PutText(out, e.Title);
  }
  return out;
}

void ParseJournalFile(const std::string& bytes, Entries& entries) {
  Cursor c(bytes);
  for (JournalRecord& e : entries) {
    JournalRecord r;
    r.ID = c.I16();
    r.Diff = c.I16();
    r.Tab = c.I16();
    r.Spare.X = c.I16();
    r.Spare.Y = c.I16();
    r.Marker.X = c.I16();
    r.Marker.Y = c.I16();
    r.Done = c.I16();
    r.Used = c.I16();
    int16_t dims = c.I16();
    if (dims == 1) {
      int32_t n = c.I32();
      (void)c.I32();  // the first paragraph's index, always 0
      // Each paragraph takes at least its two length bytes: a count beyond
      // what is left is a damaged record, not an allocation to attempt.
      if (n < 0 || static_cast<size_t>(n) > c.Left() / 2)
        Raise(ErrorCode::BadRecord, "paragraph count");
      r.Lines.reserve(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) r.Lines.push_back(c.Text());
    } else if (dims != 0) {
      Raise(ErrorCode::BadRecord, "paragraph list dimensions");
    }
    r.Title = c.Text();
    e = std::move(r);
  }
}

KelJournal::KelJournal() {
  ViewTab = kTrue;
  try {
    LoadJournal();
  } catch (const std::exception&) {
    loadFailed_ = true;
    loadError_ = CurrentError();
    Entries.Fill(JournalRecord{});
  }
}

void KelJournal::LoadJournal() { ParseJournalFile(ReadWholeFile(kJournalFile), Entries); }

void KelJournal::SaveJournal() {
  Guard g("SaveJournal");
  g.Step([&] { WriteFileAtomically(kJournalFile, JournalFileBytes(Entries)); });
}

int16_t KelJournal::SeekJournal(int16_t id) const {
  for (int16_t i = 0; i < kJournalEntries; ++i) {
    if (Entries(i).ID == id) return i;
  }
  return -1;
}

int16_t KelJournal::BlankJournal() {
  int16_t i = SeekJournal(0);
  if (i < 0) return -1;
  std::vector<std::string>& lines = Entries(i).Lines;
  if (lines.empty()) {
    lines.emplace_back();
  } else {
    lines.resize(1);
  }
  return i;
}

DiffRating KelJournal::CheckDiff(int16_t diff) const {
  if (diff == 0) return {"Completed", 168};
  int32_t levels = int32_t{Party(0).Level} + Party(1).Level + Party(2).Level;
  int32_t d = static_cast<int32_t>(std::floor(levels / 3.0)) - diff;
  if (d < -5) return {"Deadly", 39};
  if (d <= -3) return {"Dangerous", 152};
  if (d <= 3) return {"Trying", 232};
  if (d <= 6) return {"Cautious", 119};
  return {"Harmless", 72};
}

// Reads one command number and its operands. Every operand of a command is
// read before any of it is used, so a command that fails leaves the stream
// at the next command. A number that rounds outside 16 bits names no
// command.
int16_t ReadCommand(ScriptReader& script, std::vector<ScriptField>& ops) {
  ScriptField c;
  int16_t command = -1;
  bool failed = false;
  try {
    script.Read(c);
    command = c.I16();
  } catch (const std::exception&) {
    failed = true;
    ops.clear();
    if (script.Exhausted()) throw;
  }
  ops.assign(static_cast<size_t>(OperandsOf(command)), ScriptField{});
  for (ScriptField& op : ops) script.Read(op);
  if (failed) Raise(ErrorCode::Overflow);
  return command;
}

void KelJournal::JournalScript(ScriptReader& script) {
  std::vector<ScriptField> ops;
  // The entry for an id, or nullptr when no record has it.
  auto Entry = [&](const ScriptField& id) -> JournalRecord* {
    int16_t i = SeekJournal(id.I16());
    return i < 0 ? nullptr : &Entries(i);
  };
  auto TabOf = [](const ScriptField& v) { return v.value == 1 ? kTrue : kFalse; };
  bool failed = loadFailed_;
  if (failed) LogJournalError(loadError_.code, loadError_.message);
  while (!failed) {
    try {
      int16_t command = ReadCommand(script, ops);
      switch (command) {
        case 0: {
          int16_t id = ops[0].I16();
          JournalRecord& e = Entries(SeekJournal(0));  // none free: out of range
          e.ID = id;
          e.Used = kTrue;
          e.Lines.assign(1, std::string());
          break;
        }
        case 1: {
          JournalRecord* e = Entry(ops[0]);
          int16_t diff = ops[1].I16();
          if (e) e->Diff = diff;
          break;
        }
        case 2: {
          JournalRecord* e = Entry(ops[0]);
          MapPoint p{ops[1].I16(), ops[2].I16()};
          if (e) e->Marker = p;
          break;
        }
        case 4:
          if (JournalRecord* e = Entry(ops[0])) e->Tab = TabOf(ops[1]);
          break;
        case 5:
          if (JournalRecord* e = Entry(ops[0])) AddParagraph(*e, ops[1].text);
          break;
        case 6:
          if (JournalRecord* e = Entry(ops[0])) {
            e->Done = kTrue;
            e->Diff = 0;
            e->Marker = {0, 0};
          }
          break;
        case 7:
          if (JournalRecord* e = Entry(ops[0])) e->Title = ops[1].text;
          break;
        case 8: {
          int16_t id = ops[0].I16();
          int16_t diff = ops[2].I16();
          MapPoint p{ops[3].I16(), ops[4].I16()};
          int16_t i = SeekJournal(id);
          if (i < 0) {
            i = BlankJournal();
            Entries(i).ID = id;  // none free: out of range
          }
          JournalRecord& e = Entries(i);
          if (e.Used == kFalse) {
            e.Used = kTrue;
            e.Title = ops[1].text;
            e.Diff = diff;
            e.Marker = p;
            AddParagraph(e, ops[5].text);
            e.Tab = TabOf(ops[6]);
          }
          break;
        }
        case 9: SaveJournal(); return;
        default: break;
      }
    } catch (const std::exception&) {
      ErrorInFlight err = CurrentError();
      LogJournalError(err.code, err.message);
      failed = true;
    }
  }
  // After a failure nothing more is applied or saved, but the block is read
  // through to its end command so that the script goes on after it instead
  // of taking the commands' fields for its own texts.
  while (!script.Exhausted()) {
    try {
      if (ReadCommand(script, ops) == 9) return;
    } catch (const std::exception&) {
      // the end of the file or a bad command number: read on
    }
  }
}

}  // namespace kel
