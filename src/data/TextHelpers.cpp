/*
 * String utilities for extracting marked sections, splitting, measuring GBK byte widths and
 * substituting keywords. Between serves both QString and QByteArray through one template. Split
 * and SplitLimited cut on a delimiter, and SplitChunks cuts by code point. GbkByteLength, SafeLeft
 * and PadRight all measure characters through CodePointGbkLength, which asks a per-thread GB18030
 * encoder. ApplyKeywordValues builds its key table with SplitLimited and then rewrites the text in
 * one scan.
 */
#include "data/TextHelpers.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>

namespace {

// The start lies after the first startMark, or at 0 when startMark is empty. The end is the first
// endMark searched from that start, or the string's end when endMark is empty. Example: "a[xy]b"
// with "[" and "]" gives from 2 and to 4, so the result is "xy".
template<typename S> S BetweenImpl(const S &s, const S &startMark, const S &endMark)
{
    qsizetype from = 0;
    if (!startMark.isEmpty()) {
        const qsizetype p = s.indexOf(startMark);
        if (p < 0)
            return S();
        from = p + startMark.size();
    }
    qsizetype to = s.size();
    if (!endMark.isEmpty()) {
        // A section whose closing marker is missing is empty, as the envelope grammar reads it.
        const qsizetype e = s.indexOf(endMark, from);
        if (e < 0)
            return S();
        to = e;
    }
    // Marks that touch leave to equal to from, and the result is empty.
    if (to <= from)
        return S();
    return s.mid(from, to - from);
}

// ASCII counts as one byte without asking the encoder. Any other code point counts as the
// encoder's byte length, or 2 when the encoder yields no bytes.
int CodePointGbkLength(char32_t cp)
{
    if (cp < 0x80)
        return 1;
    // GB18030 agrees with GBK on every character GBK has (two bytes) and uses four for the rest.
    thread_local QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    // An encoder that could not be created falls back to two bytes, the GBK width.
    if (!encoder.isValid())
        return 2;
    // A supplementary code point becomes a two-unit QString, so it is encoded as one character.
    const QString ch = QString::fromUcs4(&cp, 1);
    const QByteArray bytes = encoder.encode(ch);
    return bytes.isEmpty() ? 2 : int(bytes.size());
}

} // namespace

QString Between(const QString &s, const QString &startMark, const QString &endMark)
{
    return BetweenImpl(s, startMark, endMark);
}

QByteArray Between(const QByteArray &s, const QByteArray &startMark, const QByteArray &endMark)
{
    return BetweenImpl(s, startMark, endMark);
}

QStringList Split(const QString &s, const QString &delimiter)
{
    // An empty delimiter would make QString::split cut around every character, so the text comes
    // back whole instead.
    if (delimiter.isEmpty())
        return {s};
    return s.split(delimiter, Qt::KeepEmptyParts);
}

QStringList SplitLimited(const QString &s, const QString &delimiter, int maxSplits)
{
    if (delimiter.isEmpty())
        return {s};
    QStringList out;
    qsizetype from = 0;
    int cuts = 0;
    // A maxSplits of 0 or below means no limit. SplitLimited("a,b,c", ",", 1) gives "a" and "b,c",
    // because the rest is appended after the loop.
    while (maxSplits <= 0 || cuts < maxSplits) {
        const qsizetype p = s.indexOf(delimiter, from);
        if (p < 0)
            break;
        out << s.mid(from, p - from);
        from = p + delimiter.size();
        // Events queued meanwhile are handled inside this call, so a caller's own slots may run
        // before it returns.
        if (++cuts % 256 == 0)
            QCoreApplication::processEvents();
    }
    out << s.mid(from);
    return out;
}

QStringList SplitChunks(const QString &text, int n)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    if (n <= 0)
        return {text};
    qsizetype start = 0;
    int count = 0;
    // count counts code points: a valid surrogate pair moves i by two but count by one. Example: n
    // 2 on "abc" gives "ab", and the check after the loop adds "c".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        if (++count == n) {
            out << text.mid(start, i + 1 - start);
            start = i + 1;
            count = 0;
        }
    }
    if (start < text.size())
        out << text.mid(start);
    return out;
}

int GbkByteLength(const QString &s)
{
    int total = 0;
    // toUcs4 joins surrogate pairs into single code points before each one is measured.
    for (char32_t cp : s.toUcs4())
        total += CodePointGbkLength(cp);
    return total;
}

QString SafeLeft(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    int bytes = 0;
    qsizetype i = 0;
    // Adds each code point's GBK width until the next one would pass n. Example: n 3 on "a中b"
    // takes a (1) and 中 (2), then stops at b because 3 + 1 > 3, so the result is "a中".
    while (i < s.size()) {
        qsizetype width = 1;
        char32_t cp = s.at(i).unicode();
        // A lone surrogate is measured by its own unit value and kept as one unit.
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
            width = 2;
        }
        const int len = CodePointGbkLength(cp);
        if (bytes + len > n)
            break;
        bytes += len;
        i += width;
    }
    return s.left(i);
}

QString PadRight(const QString &s, int width)
{
    const int len = GbkByteLength(s);
    if (len >= width)
        return s;
    // The + 1 pads one past width: "ab" with width 4 gets three spaces.
    return s + QString(width - len + 1, QLatin1Char(' '));
}

QString StripSpanTags(const QString &s)
{
    static const QString open = QStringLiteral("<span");
    static const QString close = QStringLiteral("</span>");
    QString out = s;
    qsizetype e;
    // Each pass removes the first "</span>" together with the nearest "<span" before it and all
    // text between them, so nested spans go from the inside out. A closing tag with no opener is
    // removed alone, and an unclosed "<span" stays.
    while ((e = out.indexOf(close)) >= 0) {
        const qsizetype b = out.lastIndexOf(open, e);
        if (b >= 0)
            out.remove(b, e + close.size() - b);
        else
            out.remove(e, close.size());
    }
    return out;
}

QString ApplyKeywordValues(const QString &text, const QString &block)
{
    // Each entry's key is its title trimmed, as the editor offers it; the first entry of a key wins.
    QHash<QString, QString> values;
    // Text in an entry before its first "{" is ignored, and the value is everything after the
    // first "}".
    const QStringList entries = SplitLimited(block, QStringLiteral("{/}"), 9999);
    for (const QString &entry : entries) {
        const qsizetype open = entry.indexOf(QLatin1Char('{'));
        if (open < 0)
            continue;
        const qsizetype close = entry.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            continue;
        const QString key = entry.mid(open + 1, close - open - 1).trimmed();
        if (key.isEmpty() || values.contains(key))
            continue;
        values.insert(key, entry.mid(close + 1));
    }
    if (values.isEmpty())
        return text;
    // One pass over the text: a value is text, never read again for keywords.
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    // Example: with name → Li and the text "Hi {name}!", open is 3, close 8 and inner 3. The key
    // hits, so "Hi " and "Li" are written, and "!" is added after the loop. An unknown key copies
    // up to and including its "{" and resumes right after it, so a later "{" can still match.
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        // The innermost "{": "{a{key}" holds the keyword "{key}".
        const qsizetype inner = text.lastIndexOf(QLatin1Char('{'), close);
        const auto hit = values.constFind(text.mid(inner + 1, close - inner - 1));
        if (hit == values.constEnd()) {
            out += QStringView(text).mid(at, inner + 1 - at);
            at = inner + 1;
            continue;
        }
        out += QStringView(text).mid(at, inner - at);
        out += *hit;
        at = close + 1;
    }
    // Whatever follows the last keyword, including an unmatched "{", is copied as it is.
    out += QStringView(text).mid(at);
    return out;
}

bool IsNumeric(const QString &s)
{
    if (s.isEmpty())
        return false;
    int dots = 0;
    // Only digits and at most one interior dot pass: no sign, exponent or spaces. With a dot, more
    // than four zeros in the integer part reject the text, so "100000.5" fails and "12.5" passes.
    for (QChar c : s) {
        if (c == QLatin1Char('.'))
            ++dots;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    if (dots > 1 || s.startsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char('.')))
        return false;
    if (dots == 1 && s.left(s.indexOf(QLatin1Char('.'))).count(QLatin1Char('0')) > 4)
        return false;
    return true;
}

QString ExcelErrorText(const QString &message)
{
    // A reason line is added only for the two conversion-error phrases. Any other message gets
    // just a trailing newline.
    QString out = message + QLatin1Char('\n');
    if (message.contains(QLatin1String("(Error) into type")))
        out += QStringLiteral("原因：Excel文档内容中含有错误的计算公式或值 如 N/A、#DIV,请更正.");
    else if (message.contains(QLatin1String("(String) into type (Double)")))
        out += QStringLiteral("原因：Excel文档内容中标题行不允许数值标题,请更正.");
    return out;
}

QString WithoutEnvelopeTags(const QString &s)
{
    // Without '<' no tag can be present, so the regular expressions are not run.
    if (!s.contains(QLatin1Char('<')))
        return s;
    static const QRegularExpression tags(
        QStringLiteral("</?(?:error_response|response|tag|value|cookie|post_success)>"));
    QString out = s;
    // A tag and its value section say nothing to a user: "<tag>1001</tag><value></value>".
    static const QRegularExpression head(QStringLiteral("<tag>[^<]*</tag>(?:<value>[^<]*</value>)?"));
    // The tag and value head goes before the bare tags. Removing the tags first would leave the
    // head's content behind as loose text.
    out.remove(head);
    out.remove(tags);
    // \b keeps "-retrying" from matching. Only the line break and the marker are removed, and any
    // text after the marker stays.
    static const QRegularExpression retry(QStringLiteral("\\r?\\n-retry\\b"));
    out.remove(retry);
    return out.trimmed();
}
