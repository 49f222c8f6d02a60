/*
 * Converts file names between the system's bytes and QString. Decoding checks the bytes sequence
 * by sequence and turns each byte that starts no valid one into a lone low surrogate; encoding
 * cuts the name at those surrogates and puts the bytes back.
 */
#include "platform/files/FileNames.h"

namespace {

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when there is none.
qsizetype Utf8SequenceLength(const unsigned char* bytes, qsizetype left)
{
    // Reads a byte unchecked, so left must be at least 1.
    const unsigned char lead = bytes[0];
    qsizetype length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    // Keeps the lead byte's payload bits: for C3 A4 the mask is 0x1F, leaving 3, and the loop
    // makes (3 << 6) | 0x24 = 0xE4.
    char32_t code = lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are no UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString DecodeFileName(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = Utf8SequenceLength(data + at, bytes.size() - at);
        if (length == 0) {
            // ASCII never gets here, so the result lies in 0xDC80 to 0xDCFF, the range
            // EncodeFileName looks for.
            name += QChar(static_cast<char16_t>(0xDC00 + data[at]));
            ++at;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + at, length);
        at += length;
    }
    return name;
}

QByteArray EncodeFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;
    // The extra round at name.size() writes out the last run.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        // After a high surrogate the unit belongs to a pair, as in U+1F480 (D83D DC80), and is no
        // escaped byte.
        const bool escaped = i < name.size() && name[i].unicode() >= 0xDC80 && name[i].unicode() <= 0xDCFF
                             && (i == 0 || !name[i - 1].isHighSurrogate());
        if (i < name.size() && !escaped)
            continue;
        bytes += QStringView(name).mid(start, i - start).toUtf8();
        if (escaped)
            bytes += static_cast<char>(name[i].unicode() - 0xDC00);
        start = i + 1;
    }
    return bytes;
}
