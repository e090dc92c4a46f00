/*
 * Converts text between UTF-8, code-page bytes and an encoding over a fixed 64-character alphabet.
 * EncodeText and DecodeText form a pair: the UTF-8 bits are packed six at a time into alphabet
 * characters and unpacked eight at a time. Any change to the alphabet therefore breaks values that
 * are already stored.
 */
#include "data/Encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
// A permutation of our own; stored connection passwords depend on it, so it never changes.
constexpr char kAlphabet[] = "Kq7Ze2WmX0rBa9TcYv4NhLd_Gs8Pj1Qf5UiRk3Mw6oEbVnHx-gOyDtJlzAuFpSCI";
static_assert(sizeof(kAlphabet) == 65, "the alphabet has 64 characters");

int AlphabetIndex(QChar c)
{
    // A non-ASCII character can never match; the -1 returned here makes DecodeText stop.
    if (c.unicode() > 0x7f)
        return -1;
    for (int i = 0; i < 64; ++i)
        if (kAlphabet[i] == char(c.unicode()))
            return i;
    return -1;
}
} // namespace

QString Utf8ToWide(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8);
}

QByteArray Utf8ToCodePage(const QByteArray &utf8, int codePage)
{
    const QString text = QString::fromUtf8(utf8);
    if (codePage == 65001)
        return text.toUtf8();
    // Code page 936 maps to GB18030, and other pages are tried as "CP" plus the number. An unknown
    // page falls back to GB18030 instead of failing.
    QStringEncoder encoder(codePage == 936 ? "GB18030"
                                           : QByteArray("CP" + QByteArray::number(codePage)).constData());
    if (!encoder.isValid())
        encoder = QStringEncoder("GB18030");
    return encoder.encode(text);
}

QString EncodeText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QString out;
    // Six bits per character, rounded up: 1 byte needs 2 characters, and 3 bytes need exactly 4.
    out.reserve((bytes.size() * 8 + 5) / 6);
    quint32 buffer = 0;
    int bits = 0;
    for (char b : bytes) {
        buffer = (buffer << 8) | quint8(b);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += QLatin1Char(kAlphabet[(buffer >> bits) & 0x3f]);
        }
    }
    // The leftover bits are zero-padded on the right into one last character.
    if (bits > 0)
        out += QLatin1Char(kAlphabet[(buffer << (6 - bits)) & 0x3f]);
    return out;
}

QString DecodeText(const QString &encoded)
{
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (QChar c : encoded) {
        const int v = AlphabetIndex(c);
        if (v < 0)
            break;
        buffer = (buffer << 6) | quint32(v);
        bits += 6;
        // Fewer than 8 bits left at the end are dropped, which undoes the zero-padding added by
        // EncodeText.
        if (bits >= 8) {
            bits -= 8;
            bytes += char((buffer >> bits) & 0xff);
        }
    }
    return QString::fromUtf8(bytes);
}
