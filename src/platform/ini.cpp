/*
 * Looks up and edits keys directly in the bytes of an INI text. splitLines() records byte offsets,
 * parseLine() classifies one line, and locate() combines them into line indexes that findValue()
 * reads and withValue() uses to splice new bytes between untouched ones. The offsets fit only the
 * text they were made from. The remaining functions turn values into numbers and bounded strings.
 */
#include "platform/ini.h"

#include <QStringView>
#include <vector>

namespace lumivue::ini {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView withoutQuotes(QStringView value) {
    // The size check keeps a single quote character from serving as both ends. Only one pair is
    // removed.
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.sliced(1, value.size() - 2);
    return value;
}

bool sameName(QStringView a, QStringView b) {
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

// One line of the text: [begin, end) is its content, `next` the start of the following line.
struct Line {
    // These are byte offsets into the undecoded text, not character positions.
    qsizetype begin;
    qsizetype end;
    qsizetype next;
};

// Lines end with CR LF, CR alone or LF alone.
std::vector<Line> splitLines(const QByteArray& text) {
    std::vector<Line> lines;
    qsizetype begin = 0;
    const qsizetype size = text.size();
    // "a\r\nb" gives {0, 1, 3} and {3, 4, 4}. Only a last line without a line break has next equal
    // to end, and withValue() relies on that. A final line break adds no empty line.
    while (begin < size) {
        qsizetype end = begin;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < size)
            next += (text[next] == '\r' && next + 1 < size && text[next + 1] == '\n') ? 2 : 1;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;
    QString value;
};

ParsedLine parseLine(const QByteArray& text, const Line& line) {
    QByteArrayView bytes(text.constData() + line.begin, line.end - line.begin);
    // A UTF-8 byte order mark would otherwise hide a "[" or become part of the first key's name.
    if (line.begin == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString decoded = QString::fromUtf8(bytes);
    const QStringView content = trimBlanks(decoded);
    if (content.startsWith(u'[')) {
        // The last "]" closes the name, so "[a]b] x" names the section "a]b". Without any "]" the
        // line can still be a key if it has "=".
        const qsizetype close = content.lastIndexOf(u']');
        if (close > 0)
            return {LineKind::Section, trimBlanks(content.sliced(1, close - 1)).toString(), {}};
    }
    // The first "=" splits the line: "a=b=c" has the value "b=c". Blanks are trimmed before the
    // quotes go, so blanks inside quotes survive.
    const qsizetype equals = content.indexOf(u'=');
    if (equals < 0)
        return {};
    return {LineKind::Key, trimBlanks(content.first(equals)).toString(),
            withoutQuotes(trimBlanks(content.sliced(equals + 1))).toString()};
}

// Where a key is, or would go, in the text. Only the first section of that name counts.
struct Location {
    std::optional<size_t> section; // its header line
    size_t lastKey = 0;            // its last key line, or the header when it has none
    std::optional<size_t> key;     // the first line of the key in it
    QString value;
};

Location locate(const QByteArray& text, const std::vector<Line>& lines, QStringView section,
                QStringView key) {
    Location where;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine line = parseLine(text, lines[i]);
        if (line.kind == LineKind::Section) {
            // Any header after the matching one ends the search, so a repeated section is never
            // read.
            if (where.section)
                break;
            if (sameName(line.name, section)) {
                where.section = i;
                where.lastKey = i;
            }
            continue;
        }
        if (!where.section || line.kind != LineKind::Key)
            continue;
        where.lastKey = i;
        if (!where.key && sameName(line.name, key)) {
            where.key = i;
            where.value = line.value;
        }
    }
    return where;
}

// New lines take the file's own line break.
QByteArray lineBreakOf(const QByteArray& text) {
    // Without an LF the text size stands in, so that any CR counts as coming first. The first line
    // break in the text decides for all new lines.
    const qsizetype at = text.indexOf('\n') >= 0 ? text.indexOf('\n') : text.size();
    const qsizetype cr = text.indexOf('\r');
    if (cr >= 0 && cr < at)
        return (cr + 1 < text.size() && text[cr + 1] == '\n') ? "\r\n" : "\r";
    return "\n";
}

// A value never brings a line break into the file.
QByteArray oneLine(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text.toUtf8();
}

} // namespace

std::optional<QString> findValue(const QByteArray& text, const QString& section,
                                 const QString& key) {
    const std::vector<Line> lines = splitLines(text);
    Location where = locate(text, lines, section, key);
    // A key that is present with an empty value gives an empty string, not nullopt.
    if (!where.key)
        return std::nullopt;
    return where.value;
}

QByteArray withValue(const QByteArray& text, const QString& section, const QString& key,
                     const QString& value) {
    const std::vector<Line> lines = splitLines(text);
    const Location where = locate(text, lines, section, key);
    const QByteArray lineBreak = lineBreakOf(text);
    if (where.key) {
        // The key keeps its spelling and layout up to "="; only the value changes.
        const Line& line = lines[*where.key];
        // The byte search finds the same "=" as parseLine(), since UTF-8 never uses that byte
        // inside a longer character. Setting "new" on "k = old\r\n" gives "k =new\r\n": the blank
        // after "=" goes, the line break stays.
        const qsizetype equals = text.indexOf('=', line.begin);
        return text.first(equals + 1) + oneLine(value) + text.sliced(line.end);
    }
    const QByteArray entry = oneLine(key.trimmed()) + '=' + oneLine(value) + lineBreak;
    if (where.section) {
        const Line& after = lines[where.lastKey];
        QByteArray result = text.first(after.next);
        // The section's last key ends the text without a line break, so one is added or the entry
        // would join that line.
        if (after.next == after.end)
            result += lineBreak;
        return result + entry + text.sliced(after.next);
    }
    QByteArray result = text;
    // An empty text gets no leading line break, and a CR alone counts as a finished line.
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r'))
        result += lineBreak;
    return result + '[' + oneLine(section.trimmed()) + ']' + lineBreak + entry;
}

uint16_t parseInt(const QString& value) {
    QStringView rest = trimBlanks(value);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.sliced(1);
    }
    // 16-bit arithmetic throughout: the result is the value modulo 65536.
    uint16_t result = 0;
    for (QChar c : rest) {
        if (c < u'0' || c > u'9')
            break;
        // Wrapping at each step gives the same result as wrapping once at the end: "65537" passes
        // through 6553 and ends as 1.
        result = uint16_t(result * 10 + (c.unicode() - u'0'));
    }
    // Negation wraps too, so "-1" gives 65535.
    return negative ? uint16_t(0 - result) : result;
}

QString withoutTrailingBlanks(const QString& value) {
    qsizetype end = value.size();
    // Only spaces are removed here; tabs stay, unlike in trimBlanks().
    while (end > 0 && value[end - 1] == u' ')
        --end;
    return value.first(end);
}

int copyLimited(const QString& text, int size, QString& buffer) {
    // One place of size stays unused, as for a terminator: size 5 copies "abcd" from "abcdef", and
    // size 1 gives an empty buffer.
    buffer = size > 0 ? text.first(std::min<qsizetype>(text.size(), size - 1)) : QString();
    // Never leave half of a surrogate pair behind.
    if (!buffer.isEmpty() && buffer.size() < text.size() && buffer.back().isHighSurrogate())
        buffer.chop(1);
    return int(buffer.size());
}

} // namespace lumivue::ini
