#pragma once
// Reading and editing INI text with the Windows private-profile rules: section and key names
// compare without regard to case, blanks around names and values are ignored, a value in matching
// double quotes loses them, lines may end with CR LF, CR or LF, lines without "=" are not keys,
// and the first matching section and key win.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace lumivue::ini {

// The value of `key` in `section`, or nothing when the section or key is missing.
std::optional<QString> findValue(const QByteArray& text, const QString& section,
                                 const QString& key);

// `text` with `key`=`value` set: replaced in place, appended after the section's last key, or in a
// new section "[section]" at the end. Every other line stays as it was.
QByteArray withValue(const QByteArray& text, const QString& section, const QString& key,
                     const QString& value);

// A sign and the digits up to the first non-digit, reduced to 16 bits; 0 when there are none.
uint16_t parseInt(const QString& value);

// `value` without its trailing blanks (what a missing key gives for its default).
QString withoutTrailingBlanks(const QString& value);

// Puts at most `size` - 1 characters of `text` into `buffer` (nothing when `size` < 1) and returns
// how many it put there.
int copyLimited(const QString& text, int size, QString& buffer);

} // namespace lumivue::ini
