#pragma once
// The stored form of the password: a salted Argon2id hash string (libsodium's crypto_pwhash_str).
#include <QString>

namespace lumivue {

class App;

// The stored form of `plain`: a new salted hash each call; empty for an empty password.
// The caller wipes `plain` afterwards.
QString ScramblePassword(const QString& plain);

// Checks the StoredPassword just read. A value that is not a hash this program wrote still
// counts as a set password that no entry matches; this is said once on standard error.
void UnscramblePassword(App& app);

// Whether `entry` is the password stored as `stored`. False for a damaged stored value.
bool PasswordMatches(const QString& stored, const QString& entry);

// Whether `stored` is a hash string this program writes.
bool IsPasswordHash(const QString& stored);

} // namespace lumivue
