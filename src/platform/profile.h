#pragma once
// Private-profile (INI) access with the Windows semantics the settings code relies on.
#include <QString>
#include <cstdint>

namespace lumivue {

class Profile {
public:
    virtual ~Profile() = default;
    // Copies the value of `key` in `section` of `file` (a bare name such as "CONTROL.INI", looked
    // up in the settings directory) into `buffer`: at most size - 1 characters. A missing file,
    // section or key gives `defaultValue` without its trailing blanks. Returns the number of
    // characters copied.
    virtual int getPrivateProfileString(const QString& section, const QString& key,
                                        const QString& defaultValue, QString& buffer, int size,
                                        const QString& file) = 0;
    // The value read as an integer (sign and leading digits), reduced to 16 bits; `defaultValue`
    // when the key is missing, 0 when the value starts with a non-digit.
    virtual uint16_t getPrivateProfileInt(const QString& section, const QString& key,
                                          int defaultValue, const QString& file) = 0;
    // Creates, replaces or appends `key`=`value`, keeping every other line. Returns false when the
    // file cannot be written; the old file is then left as it was.
    virtual bool writePrivateProfileString(const QString& section, const QString& key,
                                           const QString& value, const QString& file) = 0;
};

} // namespace lumivue
