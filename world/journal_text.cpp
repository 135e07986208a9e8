// The journal screen's right side: one entry's title, rating and wrapped
// paragraphs on the text surface, and paging through the entries of a tab.
#include <string>

#include "display/drawing.h"
#include "display/number_text.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/journal.h"

namespace kel {

namespace {

constexpr size_t kLineWidth = 22;  // characters on one line of the text
constexpr int32_t kLineHeight = 12;

}  // namespace

// Raises ObjectNotSet when no display exists. SetText needs this surface first, and the
// fixed-width font keeps a limit in characters equal to a limit in pixels.
void KelJournal::CreateTextSurface() {
  if (!DD) Raise(ErrorCode::ObjectNotSet, "no display");
  TextSurface = DD->CreateSurface(160, 320, "TextSurface");
  TextSurface->SetFontTransparency(true);
  TextSurface->SetFont("Courier New", 8, false);
}

// Draws the entry from top to bottom, with TextScroll added to each row's position. A failure
// partway is logged, leaves the rows drawn so far and does not update TextScrollMax.
void KelJournal::SetText(int16_t index) {
  int16_t id = 0;
  try {
    const JournalRecord& e = Entries(index);
    // Kept outside the try block so the log line can name the record; it stays 0 when Entries
    // itself fails.
    id = e.ID;
    platform::Surface& s = Need(TextSurface);
    auto colour = [&](uint8_t n) { s.SetForeColor(platform::RGBOf(Pal[n])); };
    // The font background is transparent, so without this fill the previous entry would show
    // through.
    s.BltColorFill(TextRect, 0);
    if (!e.Title.empty()) {
      colour(251);
      s.DrawText(4, TextScroll, e.Title);
    }
    colour(15);
    s.DrawText(4, TextScroll + 12, "Diff:");
    const DiffRating r = CheckDiff(e.Diff);
    colour(r.Color);
    s.DrawText(48, TextScroll + 12, r.Text);

    colour(15);
    // Rows 0 and 1 hold the title and rating and row 2 stays blank, so paragraphs start 36 pixels
    // down.
    int32_t line = 3;
    auto draw = [&](const std::string& text) {
      s.DrawText(4, line * kLineHeight + TextScroll, text);
    };
    for (const std::string& paragraph : e.Lines) {
      std::string word, text;
      // A word is placed only when the space after it arrives, and that space counts: 13
      // characters of text plus a 9-letter word make 23, over 22, so the word starts a new row.
      for (size_t i = 0; i < paragraph.size(); ++i) {
        const char ch = paragraph[i];
        if (ch != ' ') {
          word += ch;
        } else if (word.size() + text.size() + 1 > kLineWidth) {
          draw(text);
          ++line;
          text = word + ' ';
          word.clear();
        } else {
          text += word + ' ';
          word.clear();
        }
      }
      if (!paragraph.empty()) {
        if (word.size() + text.size() + 1 > kLineWidth) {
          draw(text);
          ++line;
          draw(word);
        } else {
          draw(text + word);
        }
      }
      // Moves past the paragraph's last row and one blank row; an empty paragraph also takes two
      // rows.
      line += 2;
    }
    // line - 2 is the last paragraph's final row. If that is row 31, the result is 31 * 12 - 304 =
    // 68; short entries give a negative value.
    TextScrollMax = (line - 2) * kLineHeight - 304;
  } catch (const std::exception&) {
    const ErrorInFlight err = CurrentError();
    AppendLogLine("\\errors.log", "JournalScript error #" + Plain(err.code) + ", " + err.message +
                                      ", Entry: " + Plain(index) + ", ID: " + Plain(id));
  }
}

// The first match wins and ends the search. CurrentEntry stays as it was when the tab has no used
// entry.
void KelJournal::JournalEntry(bool forward, bool first, bool last) {
  try {
    auto visible = [&](int32_t i) {
      const JournalRecord& e = Entries(i);
      return e.Used != 0 && e.Tab == ViewTab;
    };
    auto pick = [&](int32_t i) {
      if (!visible(i)) return false;
      CurrentEntry = static_cast<int16_t>(i);
      return true;
    };
    if (first) {
      for (int32_t i = 0; i < kJournalEntries; ++i) {
        if (pick(i)) return;
      }
    }
    if (last) {
      for (int32_t i = kJournalEntries - 1; i >= 0; --i) {
        if (pick(i)) return;
      }
    }
    const int32_t current = CurrentEntry;
    if (forward) {
      for (int32_t i = current + 1; i < kJournalEntries; ++i) {
        if (pick(i)) return;
      }
      // Wraps round and ends on the current entry itself, so a tab with one visible entry selects
      // it again. From 5, the order is 6 to the end, then 0 to 5.
      for (int32_t i = 0; i <= current; ++i) {
        if (pick(i)) return;
      }
    } else {
      for (int32_t i = current - 1; i >= 0; --i) {
        if (pick(i)) return;
      }
      for (int32_t i = kJournalEntries - 1; i >= current; --i) {
        if (pick(i)) return;
      }
    }
  } catch (const std::exception&) {
    const ErrorInFlight err = CurrentError();
    AppendLogLine("\\journal.txt", "Journal Entry " + BlankLed(err.code) + err.message);
  }
}

}  // namespace kel
