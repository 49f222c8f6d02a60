/*
 * Reads JSON text from front to back, one value at a time, and builds no tree: the caller asks for
 * the kind of the next value and calls the matching read. An object or array is opened with its
 * Begin method and then walked with NextKey or NextElement until that returns false, which also
 * takes the closing bracket. Past a byte order mark, the offset and the line and column move
 * together, through Step alone. The first fault throws a TReadFault with its position, and nothing
 * tries to read on after it.
 */
#include "scene/JsonCursor.h"

#include <QCoreApplication>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The four blanks that JSON knows; any other space character between values is a fault.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A byte that continues a UTF-8 sequence; it adds no column.
bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The highest bits go into the lead byte and six into each byte after it: 0x20AC becomes E2 82 AC.
// The code must be no surrogate and at most 0x10FFFF, which ReadEscape sees to.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

QString EndOfFile()
{
    return QCoreApplication::translate("SceneFile", "Unerwartetes Dateiende.");
}

} // namespace

// The mark is skipped without Step, so it adds no column.
TJsonCursor::TJsonCursor(std::string_view text, int32_t maxDepth)
    : text_(text), maxDepth_(maxDepth)
{
    // A byte order mark, as some editors write it, is no part of the text.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF")
        at_ = 3;
}

// Never returns. Callers count on that: ReadHexQuad, for one, would otherwise go on with a digit
// it never read.
void TJsonCursor::Fail(const TTextPos& at, const QString& what) const
{
    throw TReadFault{what, true, at};
}

// At the end of the text the given message gives way to the one about the end: "[1" reports that
// the file stops, not that a comma is missing.
void TJsonCursor::FailHere(const QString& what)
{
    Fail(pos_, at_ < text_.size() ? what : EndOfFile());
}

// Takes one byte, which must exist. The column counts characters, so it rises only with a
// character's last byte: over a two-byte "é" in column 5 it stays at 5 after the first byte and
// becomes 6 after the second. A "\r" before "\n" counts as a column, which the new line then
// resets.
void TJsonCursor::Step()
{
    const char c = text_[at_++];
    if (c == '\n') {
        ++pos_.Line;
        pos_.Column = 1;
    } else if (at_ >= text_.size() || !IsContinuation(static_cast<unsigned char>(text_[at_]))) {
        ++pos_.Column;
    }
}

void TJsonCursor::SkipBlanks()
{
    while (at_ < text_.size() && IsBlank(text_[at_]))
        Step();
}

// Blanks before the character are consumed even when it is not there; nothing else is.
bool TJsonCursor::Take(char c)
{
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
        Step();
        return true;
    }
    return false;
}

// Skips blanks first, so that a caller who notes the position before reading a value gets where
// the value begins, not the end of the one before.
TTextPos TJsonCursor::Pos()
{
    SkipBlanks();
    return pos_;
}

bool TJsonCursor::AtEnd()
{
    SkipBlanks();
    return at_ >= text_.size();
}

// Judges by the first character alone and leaves it in place. "tru" therefore counts as a Bool
// here and fails only when ReadBool compares the whole word.
TJsonKind TJsonCursor::NextKind()
{
    SkipBlanks();
    if (at_ >= text_.size())
        FailHere(EndOfFile());
    const char c = text_[at_];
    switch (c) {
    case '{': return TJsonKind::Object;
    case '[': return TJsonKind::Array;
    case '"': return TJsonKind::String;
    case 't':
    case 'f': return TJsonKind::Bool;
    case 'n': return TJsonKind::Null;
    default:
        if (c == '-' || IsDigit(c))
            return TJsonKind::Number;
        FailHere(QCoreApplication::translate("SceneFile", "Wert erwartet."));
    }
}

// Steps over the bracket that the caller has just checked. With a limit of 2, "[[[" fails at its
// third bracket, before that is consumed. NextElement lowers the depth again at the close, so only
// containers inside one another count, not those side by side.
void TJsonCursor::Enter()
{
    if (++depth_ > maxDepth_)
        FailHere(QCoreApplication::translate("SceneFile", "Zu tief verschachtelt (höchstens %1 Ebenen).").arg(maxDepth_));
    Step();
}

TJsonCursor::TContainer TJsonCursor::BeginObject()
{
    if (NextKind() != TJsonKind::Object)
        FailHere(QCoreApplication::translate("SceneFile", "„{“ erwartet."));
    Enter();
    return {true, '}'};
}

TJsonCursor::TContainer TJsonCursor::BeginArray()
{
    if (NextKind() != TJsonKind::Array)
        FailHere(QCoreApplication::translate("SceneFile", "„[“ erwartet."));
    Enter();
    return {true, ']'};
}

// After each true the caller must read exactly one value before calling again. For "[1, 2]" the
// first call finds no comma to take, the second takes the one after 1, and the third takes the "]"
// and returns false.
bool TJsonCursor::NextElement(TContainer& container)
{
    // The close is taken only where an element or the opening went before: after a comma
    // the next element must follow, so "[1,]" fails where that element should begin.
    if (Take(container.Close)) {
        --depth_;
        return false;
    }
    if (!container.First && !Take(','))
        FailHere(container.Close == '}' ? QCoreApplication::translate("SceneFile", "„,“ oder „}“ erwartet.")
                                        : QCoreApplication::translate("SceneFile", "„,“ oder „]“ erwartet."));
    container.First = false;
    return true;
}

// Leaves the cursor after the colon, in front of the value. keyPos is where the key's opening
// quote stands, for faults about the key itself. A key that occurs twice is handed over twice: the
// caller has to deal with it.
bool TJsonCursor::NextKey(TContainer& object, std::string& key, TTextPos& keyPos)
{
    if (!NextElement(object))
        return false;
    SkipBlanks();
    keyPos = pos_;
    if (at_ >= text_.size() || text_[at_] != '"')
        FailHere(QCoreApplication::translate("SceneFile", "Schlüssel in Anführungszeichen erwartet."));
    key = ReadString();
    if (!Take(':'))
        FailHere(QCoreApplication::translate("SceneFile", "„:“ erwartet."));
    return true;
}

// Each digit shifts the earlier ones by four bits: "20ac" runs through 2, 32 and 522 to 8364,
// which is 0x20AC. A wrong digit is reported at its own place.
uint32_t TJsonCursor::ReadHexQuad()
{
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
        if (at_ >= text_.size())
            FailHere(EndOfFile());
        const char c = text_[at_];
        uint32_t digit = 0;
        if (IsDigit(c))
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            FailHere(QCoreApplication::translate("SceneFile", "Ungültige Escape-Sequenz."));
        code = code * 16 + digit;
        Step();
    }
    return code;
}

void TJsonCursor::ReadEscape(std::string& out)
{
    // Faults of the escape as a whole point to its backslash, not to where reading stopped.
    const TTextPos start = pos_;
    Step(); // the backslash
    if (at_ >= text_.size())
        FailHere(EndOfFile());
    const char c = text_[at_];
    // The two strings run in parallel: "n" is at index 5 of the first, and the line feed at index
    // 5 of the second.
    static constexpr std::string_view Escaped = "\"\\/bfnrt";
    static constexpr std::string_view Meaning = "\"\\/\b\f\n\r\t";
    if (const size_t i = Escaped.find(c); i != std::string_view::npos) {
        out += Meaning[i];
        Step();
        return;
    }
    if (c != 'u')
        Fail(start, QCoreApplication::translate("SceneFile", "Ungültige Escape-Sequenz."));
    Step();
    uint32_t code = ReadHexQuad();
    // A character beyond U+FFFF is written as a pair of surrogates; a lone half is no
    // character at all.
    if (code >= 0xDC00 && code <= 0xDFFF)
        Fail(start, QCoreApplication::translate("SceneFile", "Ungültige Escape-Sequenz."));
    // The first half must be followed directly by a second escape. at_ is never past the end, so
    // substr gives at worst a shorter text, which does not match.
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (text_.substr(at_, 2) != "\\u")
            Fail(start, QCoreApplication::translate("SceneFile", "Ungültige Escape-Sequenz."));
        Step();
        Step();
        const uint32_t low = ReadHexQuad();
        if (low < 0xDC00 || low > 0xDFFF)
            Fail(start, QCoreApplication::translate("SceneFile", "Ungültige Escape-Sequenz."));
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
}

void TJsonCursor::ReadUtf8(std::string& out)
{
    // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
    const auto lead = static_cast<unsigned char>(text_[at_]);
    size_t length = 0;
    // The bounds of the second byte, which some lead bytes narrow: after E0 or F0 a lower one
    // would be an overlong form, after ED a higher one a surrogate, and after F4 a higher one a
    // code above U+10FFFF. Later bytes have the full range of 80 to BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        FailHere(QCoreApplication::translate("SceneFile", "Ungültiges UTF-8."));
    }
    // Every byte is checked before any is consumed, so a fault is reported where the character
    // begins. ED A0 80 fails at its second byte, as A0 is above 9F.
    for (size_t i = 1; i < length; ++i) {
        if (at_ + i >= text_.size())
            FailHere(QCoreApplication::translate("SceneFile", "Ungültiges UTF-8."));
        const auto c = static_cast<unsigned char>(text_[at_ + i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            FailHere(QCoreApplication::translate("SceneFile", "Ungültiges UTF-8."));
    }
    out.append(text_.substr(at_, length));
    for (size_t i = 0; i < length; ++i)
        Step();
}

// Returns the text between the quotes with its escapes resolved, as UTF-8. A line break or tab
// inside must be written as an escape.
std::string TJsonCursor::ReadString()
{
    if (NextKind() != TJsonKind::String)
        FailHere(QCoreApplication::translate("SceneFile", "Zeichenkette erwartet."));
    Step();
    std::string out;
    for (;;) {
        if (at_ >= text_.size())
            FailHere(EndOfFile());
        // Unsigned, since a plain char may be negative from 0x80 on and would then pass for a
        // control character.
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"') {
            Step();
            return out;
        }
        if (c == '\\')
            ReadEscape(out);
        else if (c < 0x20)
            FailHere(QCoreApplication::translate("SceneFile", "Steuerzeichen in einer Zeichenkette."));
        else if (c >= 0x80)
            ReadUtf8(out);
        else {
            out += static_cast<char>(c);
            Step();
        }
    }
}

// At least one digit must be there, so "-", "1." and "1e" are faults.
void TJsonCursor::ReadDigits()
{
    if (at_ >= text_.size() || !IsDigit(text_[at_]))
        FailHere(QCoreApplication::translate("SceneFile", "Ziffer erwartet."));
    while (at_ < text_.size() && IsDigit(text_[at_]))
        Step();
}

// Returns the number as it is written and converts nothing, so the caller chooses the type and no
// digit is lost on the way. For "01" it returns "0"; the "1" is left over, and the next
// NextElement, NextKey or ExpectEnd refuses it.
TJsonNumber TJsonCursor::ReadNumber()
{
    if (NextKind() != TJsonKind::Number)
        FailHere(QCoreApplication::translate("SceneFile", "Zahl erwartet."));
    const size_t start = at_;
    // Tells how the number is written, not what it is worth: "1.0" and "1e2" are not integral.
    bool integral = true;
    if (text_[at_] == '-')
        Step();
    // No leading zeros: "0" stands alone before the fraction.
    if (at_ < text_.size() && text_[at_] == '0')
        Step();
    else
        ReadDigits();
    if (at_ < text_.size() && text_[at_] == '.') {
        integral = false;
        Step();
        ReadDigits();
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        integral = false;
        Step();
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
            Step();
        ReadDigits();
    }
    return {text_.substr(start, at_ - start), integral};
}

// Does not look at what follows the word: in "truex" the "x" is left for the next call to refuse.
void TJsonCursor::ReadLiteral(std::string_view word)
{
    if (text_.substr(at_, word.size()) != word)
        FailHere(QCoreApplication::translate("SceneFile", "Wert erwartet."));
    for (size_t i = 0; i < word.size(); ++i)
        Step();
}

bool TJsonCursor::ReadBool()
{
    if (NextKind() != TJsonKind::Bool)
        FailHere(QCoreApplication::translate("SceneFile", "true oder false erwartet."));
    const bool value = text_[at_] == 't';
    ReadLiteral(value ? "true" : "false");
    return value;
}

// Reads the value with the same methods and drops the result, so a part that nobody wants must
// still be well-formed. The recursion goes no deeper than the limit in Enter allows.
void TJsonCursor::SkipValue()
{
    switch (NextKind()) {
    case TJsonKind::Object: {
        TContainer object = BeginObject();
        std::string key;
        TTextPos keyPos;
        while (NextKey(object, key, keyPos))
            SkipValue();
        break;
    }
    case TJsonKind::Array: {
        TContainer array = BeginArray();
        while (NextElement(array))
            SkipValue();
        break;
    }
    case TJsonKind::String:
        ReadString();
        break;
    case TJsonKind::Number:
        ReadNumber();
        break;
    case TJsonKind::Bool:
        ReadBool();
        break;
    case TJsonKind::Null:
        ReadLiteral("null");
        break;
    }
}

// For the call after the outermost value: blanks may still follow it, anything else is a fault.
void TJsonCursor::ExpectEnd()
{
    if (!AtEnd())
        FailHere(QCoreApplication::translate("SceneFile", "Nach dem Ende der Szene folgt noch Text."));
}
