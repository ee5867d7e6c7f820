#include "password/stored_password.h"

#include "app/app.h"

#include <QStringList>
#include <sodium.h>

#include <cstdio>

namespace lumivue {

namespace {

constexpr auto HashOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr auto HashMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
// The hash length of libsodium's string form.
constexpr qsizetype StoredHashBytes = 32;

// Characters of unpadded base64 for `bytes` bytes.
constexpr qsizetype base64Length(qsizetype bytes) {
    return (bytes * 4 + 2) / 3;
}

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A byte copy of a secret that is wiped when it goes out of scope.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return (unsigned long long)bytes_.size(); }

private:
    QByteArray bytes_;
};

} // namespace

QString ScramblePassword(const QString& plain) {
    if (plain.isEmpty())
        return {};
    char hash[crypto_pwhash_STRBYTES] = {};
    const SecretBytes secret(plain);
    if (!sodiumReady() ||
        crypto_pwhash_str(hash, secret.data(), secret.size(), HashOpsLimit, HashMemLimit) != 0) {
        // Only a lack of memory gets here. An empty result would store "no password"; a value
        // that is no hash keeps the run locked instead, and the next start says why.
        std::fputs("Lumivue: the password could not be hashed (out of memory)\n", stderr);
        return QStringLiteral("!unhashed");
    }
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString& stored) {
    if (!stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) ||
        stored.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    for (const QChar c : stored) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    }
    // "$argon2id$v=..$m=..,t=..,p=..$salt$hash" with the salt and hash lengths we write.
    const QStringList fields = stored.split(QLatin1Char('$'));
    if (fields.size() != 6 || fields[4].size() != base64Length(crypto_pwhash_SALTBYTES) ||
        fields[5].size() != base64Length(StoredHashBytes))
        return false;
    // Decodes the version, parameters, salt and hash; -1 for anything malformed.
    const QByteArray text = stored.toLatin1();
    return sodiumReady() &&
           crypto_pwhash_str_needs_rehash(text.constData(), HashOpsLimit, HashMemLimit) >= 0;
}

bool PasswordMatches(const QString& stored, const QString& entry) {
    if (!IsPasswordHash(stored))
        return false;
    const QByteArray hash = stored.toLatin1();
    const SecretBytes secret(entry);
    return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0;
}

void UnscramblePassword(App& app) {
    const QString& stored = app.state.StoredPassword;
    if (stored.isEmpty() || IsPasswordHash(stored))
        return;
    // Kept as it is: a damaged value must never remove the protection.
    std::fputs("Lumivue: the Password value in CONTROL.INI is not a password hash; no entry "
               "unlocks the saver until that value is replaced\n",
               stderr);
}

} // namespace lumivue
