#include "display/dialogs.h"

#include <array>
#include <deque>

#include "display/devices.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "platform/scan_codes.h"
#include "state/globals.h"

namespace kel {

// Inserted names are not scanned again, so a mark inside a name stays as it is. The length can
// change here, which is why DisplayText wraps only afterwards.
std::string SubstituteNames(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '@': out += Party(0).Name.Trimmed(); break;
      case '$': out += Party(1).Name.Trimmed(); break;
      case '^': out += Party(2).Name.Trimmed(); break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> WrapText(std::string_view shown) {
  if (shown.size() < 63) return {std::string(shown)};
  std::vector<std::string> lines;
  std::string line;
  std::string word;
  for (char c : shown) {
    if (c != ' ') {
      word += c;
      continue;
    }
    // The blank after the word counts too: a line of 56 characters takes a 5-letter word (56 + 5 +
    // 1 = 62), while a 6-letter word makes 63 and starts the next line.
    if (line.size() + word.size() + 1 > 62) {
      lines.push_back(line);
      line = word + " ";
    } else {
      line += word + " ";
    }
    word.clear();
  }
  // Words are added only at a blank, so the last one is still pending here. It is measured as if a
  // blank followed it.
  if (line.size() + word.size() + 1 > 62) {
    lines.push_back(line);
    lines.push_back(word);
  } else {
    lines.push_back(line + word);
  }
  return lines;
}

void DisplayText(std::string_view text, const DrawUnder& drawUnder) {
  Guard g("DisplayText");
  std::string shown;
  std::vector<std::string> lines;
  g.Step([&] { shown = SubstituteNames(text); });
  g.Step([&] { lines = WrapText(shown); });
  for (;;) {
    if (drawUnder) g.Step([&] { drawUnder(); });
    g.Step([] { DrawWindowPiece(0, 48, 258); });
    g.Step([&] {
      for (size_t n = 0; n < lines.size(); ++n) {
        Need(BackBuffer).DrawText(73, static_cast<int32_t>(274 + 15 * n), lines[n]);
      }
    });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    g.Step([] { ReadKeyboard(); });
    if (KeyState[key::kSpace] != 0 || MouseButton == 1) break;
  }
  // Without this wait a Space or button still held down would close the next message box at once.
  for (;;) {
    g.Step([] { MouseGet(); });
    g.Step([] { ReadKeyboard(); });
    if (KeyState[key::kSpace] == 0 && MouseButton == 0) break;
  }
}

namespace {

// The answer of a pass's mouse read: 1 on Yes, 0 on No, both after waiting
// until the buttons are up again; -1 when neither was hit.
int16_t YesNoAnswer(Guard& g) {
  int16_t answer = -1;
  if (MouseButton == 1 && MouseY >= 303 && MouseY <= 327) {
    // Columns 318 to 320 lie between the buttons and give no answer.
    if (MouseX >= 257 && MouseX <= 317) {
      answer = 1;
    } else if (MouseX >= 321 && MouseX <= 382) {
      answer = 0;
    }
  }
  // The answer is settled before the wait because every MouseGet overwrites MouseX and MouseY, and
  // the pointer may leave the button before it is released.
  if (answer >= 0) {
    do {
      g.Step([] { MouseGet(); });
    } while (MouseButton != 0);
  }
  return answer;
}

}  // namespace

int16_t YesNoBox(Guard& g, const std::function<void()>& drawUnder,
                 const std::function<void()>& drawTexts) {
  for (;;) {
    g.Step([&] { drawUnder(); });
    g.Step([] { DrawWindowPiece(1, 150, 150); });
    g.Step([] { DrawWindowPiece(3, 150, 290); });
    g.Step([&] { drawTexts(); });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (const int16_t answer = YesNoAnswer(g); answer >= 0) return answer;
  }
}

int16_t CheckQuit() {
  Guard g("CheckQuit");
  g.Step([] { KeepScreen(); });
  CursorNo = 7;
  return YesNoBox(g, DrawKeptScreen, [] { Need(BackBuffer).DrawText(165, 165, "Exit?"); });
}

char EntryChar(int code, bool shift) {
  static constexpr const char* kRow1 = "qwertyuiop";  // key::kQ .. key::kP
  static constexpr const char* kRow2 = "asdfghjkl";   // key::kA .. key::kL
  static constexpr const char* kRow3 = "zxcvbnm";     // key::kZ .. key::kM
  auto letter = [&](char c) { return shift ? static_cast<char>(c - 'a' + 'A') : c; };
  if (code >= key::k1 && code <= key::k9) return static_cast<char>('1' + (code - key::k1));
  if (code == key::k0) return '0';
  if (code >= key::kQ && code <= key::kP) return letter(kRow1[code - key::kQ]);
  if (code >= key::kA && code <= key::kL) return letter(kRow2[code - key::kA]);
  if (code >= key::kZ && code <= key::kM) return letter(kRow3[code - key::kZ]);
  switch (code) {
    case key::kMinus: return shift ? '_' : '-';
    case key::kEquals: return shift ? '+' : '=';
    case key::kLeftBracket: return shift ? '{' : '[';
    case key::kRightBracket: return shift ? '}' : ']';
    case key::kApostrophe: return '\'';
    case key::kComma: return shift ? '<' : ',';
    case key::kPeriod: return shift ? '>' : '.';
    case key::kSpace: return ' ';
    default: return 0;
  }
}

std::string KelInput(int16_t x, int16_t y, std::string_view prompt, int16_t maxLength) {
  Guard g("KelInput");
  std::string entry;
  const Rect line{x, y, 640, y + 16};
  auto redraw = [&] {
    g.Step([&] { Need(BackBuffer).BltColorFill(line, 0); });
    g.Step([&] { Need(BackBuffer).DrawText(x, y, std::string(prompt) + entry); });
    g.Step([] { Flip(); });
  };
  // Every key of the entry that goes down is one press, taken in the order
  // the presses came, each with the Shift of the reading that saw it: a
  // letter typed while another was still being handled, or pressed and
  // released between two readings, is kept, and a key held adds itself
  // once. The presses of one reading go in the order of their codes, Enter
  // after the others, so a name typed fast and ended at once keeps its
  // last letter.
  struct Press {
    int code;
    bool shift;
  };
  std::deque<Press> presses;
  std::array<bool, 256> wasDown{};
  auto read = [&] {
    g.Step([] { ReadKeyboard(); });
    const bool shift = KeyState[key::kLeftShift] != 0 || KeyState[key::kRightShift] != 0;
    bool enter = false;
    for (int k = key::k1; k <= key::kSpace; ++k) {
      const bool down = KeyState[static_cast<size_t>(k)] != 0;
      if (down && !wasDown[static_cast<size_t>(k)]) {
        if (k == key::kEnter) {
          enter = true;
        } else {
          presses.push_back({k, shift});
        }
      }
      wasDown[static_cast<size_t>(k)] = down;
    }
    if (enter) presses.push_back({key::kEnter, shift});
  };
  redraw();
  for (;;) {
    read();
    if (!presses.empty()) {
      const Press p = presses.front();
      presses.pop_front();
      if (p.code == key::kEnter) {
        while (KeyState[key::kEnter] != 0) g.Step([] { ReadKeyboard(); });
        return entry;
      }
      if (p.code == key::kBackspace) {
        if (!entry.empty()) entry.pop_back();
      } else if (const char c = EntryChar(p.code, p.shift); c != 0) {
        if (static_cast<int>(entry.size()) < maxLength) entry += c;
      }
    }
    redraw();
  }
}

}  // namespace kel
