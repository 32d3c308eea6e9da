#pragma once

// A text field holds at most 32767 characters. Qt would cut a longer paste, drop or typed text
// there without a word, and what is left can read as another value ("000…0" followed by 120
// reads as 0): here a change that would not fit is refused as a whole instead.

#include <functional>

class QLineEdit;

namespace wholetext {

inline constexpr int maxLength = 32767;

// From now on, a change of `field` by the user that would leave it longer than `maxLength`
// leaves it as it was, and `refused` is called once the change is over (never inside it).
void refuseCutTexts(QLineEdit *field, std::function<void()> refused);

} // namespace wholetext
