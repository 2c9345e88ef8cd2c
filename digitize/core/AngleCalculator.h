#pragma once
// The small angle calculator of the parameters page: decimal degrees to a
// degrees-minutes-seconds text and back. The text form is
//   <D>° <M>' <S>''
// with each number in the basic number form (a blank or "-" for the sign,
// no "0" before the point), so 11.36334 reads " 11°  21'  48.02''".
// Degrees are always the whole number at or below the value, so a negative
// angle has a degree count one lower and positive minutes and seconds, and
// both directions agree on it.
#include <QString>

#include <optional>

namespace digitizefiles {

// The text form of the decimal degrees typed in input; nothing when the
// input is not a number. Seconds are cut after two decimals.
std::optional<QString> DecimalToDmsText(const QString& input);

// Decimal degrees, in the basic number form, of a text in the form above;
// nothing when the text lacks the degree sign or any apostrophe. Missing
// seconds ("''") count as 0.
std::optional<QString> DmsTextToDecimal(const QString& input);

} // namespace digitizefiles
