// The three small modal dialogs every part of the game shares: the message
// box, the quit question and the one-line text entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// "@", "$" and "^" become the mage's, thief's and warrior's names without
// their trailing blanks; every other character is kept.
std::string SubstituteNames(std::string_view text);

// The lines the message box draws for an already substituted text: one line
// when it is shorter than 63 characters, else the word wrap (lines of at
// most 62 characters counting the blank after each word; a longer word is
// never broken).
std::vector<std::string> WrapText(std::string_view shown);

// Draws under the message box on every pass of its loop. Without one, the
// box draws over whatever the back buffer holds (the caller's last frames);
// a moving scene passes one that redraws itself.
using DrawUnder = std::function<void()>;

// The message box: shows the text at the bottom of the view and returns when
// Space or the left button closes it (and both are up again).
void DisplayText(std::string_view text, const DrawUnder& drawUnder = {});

// "Exit?" with Yes and No: 1 for Yes, 0 for No.
int16_t CheckQuit();

class Guard;

// The Yes/No box every question of the game shows: one pass per frame
// draws `drawUnder` (the kept screen, or a cleared one), the dialog frame
// (window piece 1) at (150, 150), the Yes/No strip (window piece 3) at
// (150, 290), `drawTexts`, the cursor, then flips and reads the mouse. A
// left press on Yes (257..317, 303..327) answers 1, on No (321..382) 0;
// with an answer it waits until the buttons are up again and returns it.
// Every draw and read is one step of `g`.
int16_t YesNoBox(Guard& g, const std::function<void()>& drawUnder,
                 const std::function<void()>& drawTexts);

// The character a key gives in the text entry, or 0 for none. `code` is
// the keyboard scan code.
char EntryChar(int code, bool shift);

// One line typed at (x, y) after the prompt, at most maxLength characters,
// ended by Enter. Every press of a key counts once, in the order the
// presses came, however short it was or however fast the next one followed;
// a key held counts once.
std::string KelInput(int16_t x, int16_t y, std::string_view prompt, int16_t maxLength);

}  // namespace kel
