#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A place in a text: line and column from 1, the column counted in characters (a tab is one).
struct TTextPos {
    int32_t Line = 1;
    int32_t Column = 1;
};

// What is wrong with a text, and where when the place is known. What is a German sentence.
struct TReadFault {
    QString What;
    bool HasPos = false;
    TTextPos Pos;
};

enum class TJsonKind {
    Object,
    Array,
    String,
    Number,
    Bool,
    Null,
};

// A number as written: the text of the literal, and whether it has neither a fraction nor an
// exponent.
struct TJsonNumber {
    std::string_view Text;
    bool Integral = false;
};

// A strict reader of JSON text (RFC 8259, UTF-8), value by value, that knows the line and
// column of everything it reads; the caller decides what each value means. Every fault throws
// a TReadFault with its place. Objects and arrays are walked with a TContainer each:
//
//   TJsonCursor::TContainer object = cursor.BeginObject();
//   std::string key;
//   TTextPos keyPos;
//   while (cursor.NextKey(object, key, keyPos)) { ... read or SkipValue() ... }
//
// Nesting deeper than maxDepth is refused, so no input can exhaust the stack.
class TJsonCursor {
public:
    struct TContainer {
        bool First = true;
        char Close = '}';
    };

    TJsonCursor(std::string_view text, int32_t maxDepth);

    // The place of the next character after blanks.
    TTextPos Pos();
    // True when nothing but blanks is left.
    bool AtEnd();
    // The kind of the value that begins at the next character; throws when none does.
    TJsonKind NextKind();

    TContainer BeginObject();
    // Reads the next key, its place and its ":"; false at the closing "}", which it
    // consumes.
    bool NextKey(TContainer& object, std::string& key, TTextPos& keyPos);
    TContainer BeginArray();
    // Steps to the next element; false at the closing "]", which it consumes.
    bool NextElement(TContainer& container);

    std::string ReadString();
    TJsonNumber ReadNumber();
    bool ReadBool();
    // Reads any value, nested ones included, and keeps nothing of it.
    void SkipValue();
    // Throws unless nothing but blanks is left.
    void ExpectEnd();

    [[noreturn]] void Fail(const TTextPos& at, const QString& what) const;

private:
    void SkipBlanks();
    bool Take(char c);
    void Step();
    [[noreturn]] void FailHere(const QString& what);
    void Enter();
    void ReadLiteral(std::string_view word);
    void ReadDigits();
    uint32_t ReadHexQuad();
    void ReadEscape(std::string& out);
    void ReadUtf8(std::string& out);

    std::string_view text_;
    size_t at_ = 0;
    TTextPos pos_;
    int32_t depth_ = 0;
    int32_t maxDepth_;
};
