/*
 * Helpers for number-like input and fixed-width text: filtering and checking digit strings,
 * removing commas and substrings, splitting text with a matching piece count, padding or cutting
 * text to widths counted by Cp949::byteLength, and a check-digit test on ten-digit strings.
 */
#include "common/TextUtil.h"
#include "common/Cp949.h"

// A leading minus is kept only in front of digits: the empty date and month
// fields read "--" and "-" (their separators), which hold no number at all.
QString DigitsOnly(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (i == 0 && c == QLatin1Char('-')))
            out.append(c);
    }
    // Only index 0 can keep a minus, so "--" yields "-" and becomes empty; "-1a2" gives "-12", and
    // "1-2" gives "12".
    return out == QLatin1String("-") ? QString() : out;
}

// Each character must be an ASCII digit or an allowed sign: a minus or a point at most once each,
// anywhere in the text, and commas any number of times. Without ntAcceptZero a digit other than 0
// is required, so "0.00" and ",," fail.
bool IsNumberText(const QString& text, int options)
{
    if (text.isEmpty())
        return !(options & ntRejectEmpty);
    bool nonZeroDigit = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 0x80) {
            nonZeroDigit |= c != QLatin1Char('0');
        } else if (c == QLatin1Char('-')) {
            if (!(options & ntAllowMinus) || text.indexOf(c, i + 1) >= 0)
                return false;
        } else if (c == QLatin1Char('.')) {
            if (!(options & ntAllowPoint) || text.indexOf(c, i + 1) >= 0)
                return false;
        } else if (c == QLatin1Char(',')) {
            if (!(options & ntAllowComma))
                return false;
        } else {
            return false;
        }
    }
    return nonZeroDigit || (options & ntAcceptZero);
}

QString StripCommas(const QString& text)
{
    // Blank text counts as zero; other text is not trimmed, so " 1,000 " gives " 1000 ".
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    QString out = text;
    return out.remove(QLatin1Char(','));
}

QString RemoveAll(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return text;
    QString out = text;
    // Repeats until none is left, so pieces that meet after a removal go too: removing "ab" from
    // "aabb" leaves "ab", then nothing.
    while (out.contains(sub))
        out.remove(sub);
    return out;
}

int CountParts(const QString& text, const QString& separator)
{
    // Occurrences are counted the way SplitText cuts: one after the other,
    // never overlapping, so the caller's room always fits the pieces.
    if (separator.isEmpty())
        return 1;
    int count = 1;
    // Each search resumes after the whole separator, so "aaa" with "aa" counts 2. Empty text
    // counts 1.
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + separator.size()))
        ++count;
    return count;
}

QStringList SplitText(int lastIndex, const QString& text, const QString& separator)
{
    QStringList pieces;
    if (!text.isEmpty()) {
        const QStringList parts = separator.isEmpty() ? QStringList{text} : text.split(separator);
        for (const QString& p : parts)
            pieces << p.trimmed();
    }
    // Indexes 0 to lastIndex always exist afterwards; the list is longer when the text has more
    // pieces.
    while (pieces.size() <= lastIndex)
        pieces << QString();
    return pieces;
}

QString PadLeft(const QString& text, int width, QChar fill)
{
    const QString t = text.trimmed();
    // The width is in Cp949 bytes and each fill character adds one; text already at or over the
    // width comes back trimmed but uncut.
    const int missing = width - Cp949::byteLength(t);
    return missing > 0 ? QString(missing, fill) + t : t;
}

QString PadRight(const QString& text, int width, QChar fill)
{
    const QString t = text.trimmed();
    const int missing = width - Cp949::byteLength(t);
    return missing > 0 ? t + QString(missing, fill) : t;
}

QString ZeroPadLeft(const QString& text, int width)
{
    const QString t = text.trimmed();
    const int len = Cp949::byteLength(t);
    // Unlike PadLeft, too long text keeps only its first width bytes.
    if (len > width)
        return Cp949::leftBytes(t, width);
    return QString(width - len, QLatin1Char('0')) + t;
}

QString FitText(int width, bool rightAlign, const QString& text)
{
    const int len = Cp949::byteLength(text);
    if (len >= width)
        return Cp949::leftBytes(text, width);
    const QString blanks(width - len, QLatin1Char(' '));
    return rightAlign ? blanks + text : text + blanks;
}

bool CheckBizRegNo(const QString& text)
{
    if (text.size() != 10)
        return false;
    int d[10];
    for (int i = 0; i < 10; ++i) {
        if (!text.at(i).isDigit() || text.at(i).unicode() >= 0x80)
            return false;
        d[i] = text.at(i).digitValue();
    }
    static const int weights[8] = {1, 3, 7, 1, 3, 7, 1, 3};
    int s = 0;
    for (int i = 0; i < 8; ++i)
        s += d[i] * weights[i];
    // The ninth digit times 5 adds both of its digits: for 7, 35 adds 3 + 5 = 8. The tenth digit
    // must equal ten minus the sum's last digit, with 10 read as 0.
    s += (d[8] * 5) / 10 + (d[8] * 5) % 10;
    return (10 - s % 10) % 10 == d[9];
}
