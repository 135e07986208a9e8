// The credits: 49 centred lines rolling up a black screen, one pixel per
// frame, with the scene song going on. Started by cut-scene command 12; it
// cannot be skipped, reads no input and draws no cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kel {

constexpr int kCreditLines = 49;
constexpr int kCreditSpacing = 15;     // pixels from one line to the next
constexpr int kCreditsFirstTop = 480;  // line 0 just below the bottom edge
constexpr int kCreditsLastTop = -(kCreditLines - 1) * kCreditSpacing;  // line 48 at y 0

// The lines, built into the program.
const std::array<std::string_view, kCreditLines>& CreditLines();

// The screen x of a line: centred by its length at 8 pixels a character.
int32_t CreditX(std::string_view line);

// Rolls the credits: 1,201 frames, each followed by a 30 ms wait that does
// not yield.
void Credits();

}  // namespace kel
