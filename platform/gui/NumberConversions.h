#pragma once

#include "platform/base/Extended.h"

#include <QChar>
#include <QString>
#include <cstdint>

// The decimal separator of the user's regional settings (QLocale::system()), unless a test
// has set one with SetDecimalSeparator; QChar() brings the system's back.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

// Integer in decimal, a negative one with a leading "-".
QString IntToStr(int64_t value);

// General format: 15 significant digits (a half rounded away from zero), trailing zeros
// dropped, plain notation for -3 <= e <= 15 (value = 0.d1d2... * 10^e), else "d.dddE-x";
// "NAN", "INF", "-INF".
QString FormatGeneral(Extended value, QChar separator);
QString FormatGeneral(Extended value);

// A step m * 10^n with m 1, 2 or 5 as people write it: plain decimals for -2 <= n <= 3
// ("0,05", "200", "5000", no thousands separator), else "m·10ⁿ" with the exponent in
// superscript digits ("1·10⁹", "2·10⁻³"). Any other value, or one that is not a positive
// finite number, reads as in the general format.
QString FormatNiceStep(Extended value, QChar separator);
QString FormatNiceStep(Extended value);

// Read-out format: at most `precision` significant digits and exactly 4 decimals, a half
// rounded away from zero on the exact decimal value; exponent form past `precision` integer
// digits; "NAN", "INF", "-INF". A precision below 1 counts as 1.
QString FormatReadout(Extended value, int32_t precision, QChar separator);
QString FormatReadout(Extended value, int32_t precision);

// Text to number over the whole text: leading blanks (spaces), sign, digits with at most one
// ".", exponent. code is 0 on success, else the 1-based position of the first bad character or
// just past the end when the text stops too early; the empty text gives code 1 and value 0.
// The decimal point is always ".", whatever the locale. The value is the correctly rounded
// nearest long double (infinity or zero beyond the range); it is 0 whenever code is not 0.
void TextToExtended(const QString& text, Extended& value, int& code);

// Text to a 32-bit signed integer: leading blanks (spaces), sign and decimal digits, or without
// a sign a hexadecimal number after "$", "x", "X", "0x" or "0X"; code as for TextToExtended.
// A decimal number must lie in the 32-bit signed range; a hexadecimal one is a 32-bit pattern
// of up to $FFFFFFFF, so $80000000 to $FFFFFFFF are negative ($FFFFFFFF is -1). A number out
// of range reports the digit at which it leaves the range. The value is 0 whenever code is
// not 0.
void TextToInt32(const QString& text, int32_t& value, int& code);
