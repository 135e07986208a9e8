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

// The answer of a Yes/No dialog after its pass's mouse read: with the left
// button down on the Yes button (257..317, 303..327) 1, on the No button
// (321..382) 0, both after waiting until the buttons are up again (each
// read one step of `g`); -1 when neither was hit.
int16_t YesNoAnswer(Guard& g);

// The character a key gives in the text entry, or 0 for none. `code` is
// the keyboard scan code.
char EntryChar(int code, bool shift);

// One line typed at (x, y) after the prompt, at most maxLength characters,
// ended by Enter. Every press of a key counts once, in the order the
// presses came, however short it was or however fast the next one followed;
// a key held counts once.
std::string KelInput(int16_t x, int16_t y, std::string_view prompt, int16_t maxLength);

}  // namespace kel
