#pragma once

// The steps m * 10^n of the equipotential levels, m 1, 2 or 5 and n from -12 to 12, with their
// texts as people write them; a "." stands for the locale's separator.

#include <QChar>
#include <QString>

struct NiceStepTexts {
    int exponent;
    const char* texts[3]; // for the mantissas of NiceStepMantissas
};

inline constexpr int NiceStepMantissas[] = {1, 2, 5};

inline constexpr NiceStepTexts NiceStepTable[] = {
    {-12, {"1·10⁻¹²", "2·10⁻¹²", "5·10⁻¹²"}},
    {-11, {"1·10⁻¹¹", "2·10⁻¹¹", "5·10⁻¹¹"}},
    {-10, {"1·10⁻¹⁰", "2·10⁻¹⁰", "5·10⁻¹⁰"}},
    {-9, {"1·10⁻⁹", "2·10⁻⁹", "5·10⁻⁹"}},
    {-8, {"1·10⁻⁸", "2·10⁻⁸", "5·10⁻⁸"}},
    {-7, {"1·10⁻⁷", "2·10⁻⁷", "5·10⁻⁷"}},
    {-6, {"1·10⁻⁶", "2·10⁻⁶", "5·10⁻⁶"}},
    {-5, {"1·10⁻⁵", "2·10⁻⁵", "5·10⁻⁵"}},
    {-4, {"1·10⁻⁴", "2·10⁻⁴", "5·10⁻⁴"}},
    {-3, {"1·10⁻³", "2·10⁻³", "5·10⁻³"}},
    {-2, {"0.01", "0.02", "0.05"}},
    {-1, {"0.1", "0.2", "0.5"}},
    {0, {"1", "2", "5"}},
    {1, {"10", "20", "50"}},
    {2, {"100", "200", "500"}},
    {3, {"1000", "2000", "5000"}},
    {4, {"1·10⁴", "2·10⁴", "5·10⁴"}},
    {5, {"1·10⁵", "2·10⁵", "5·10⁵"}},
    {6, {"1·10⁶", "2·10⁶", "5·10⁶"}},
    {7, {"1·10⁷", "2·10⁷", "5·10⁷"}},
    {8, {"1·10⁸", "2·10⁸", "5·10⁸"}},
    {9, {"1·10⁹", "2·10⁹", "5·10⁹"}},
    {10, {"1·10¹⁰", "2·10¹⁰", "5·10¹⁰"}},
    {11, {"1·10¹¹", "2·10¹¹", "5·10¹¹"}},
    {12, {"1·10¹²", "2·10¹²", "5·10¹²"}},
};

// The text of one entry with the given separator.
inline QString NiceStepText(const NiceStepTexts& entry, int mantissa, QChar separator)
{
    return QString::fromUtf8(entry.texts[mantissa]).replace(QLatin1Char('.'), separator);
}
