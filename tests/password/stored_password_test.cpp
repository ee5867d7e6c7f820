/*
 * Follows a stored password through four functions: ScramblePassword makes a salted hash from
 * plain text, IsPasswordHash recognises one, PasswordMatches compares an entry with it, and
 * UnscramblePassword examines app.state.StoredPassword. The hash cannot be turned back, so the
 * tests compare entries with it and do not look for the plain text. Standard error is captured
 * around UnscramblePassword because its one visible effect on a damaged value is a message there.
 */
#include "password/stored_password.h"

#include "app/fake_app.h"
#include "app/settings.h"

#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::FakeApp;

TEST(StoredPassword, EmptyStaysEmpty) {
    // Empty text is not hashed, so an unset password stays empty in the state. It is not a match
    // even for an empty entry, and loading it prints nothing.
    EXPECT_TRUE(ScramblePassword("").isEmpty());
    EXPECT_FALSE(IsPasswordHash(""));
    EXPECT_FALSE(PasswordMatches("", ""));

    FakeApp f;
    testing::internal::CaptureStderr();
    UnscramblePassword(f.app);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(f.app.state.StoredPassword.isEmpty());
}

TEST(StoredPassword, OnlyTheRightEntryMatches) {
    const QString stored = ScramblePassword("OPEN SESAME1");
    ASSERT_TRUE(IsPasswordHash(stored));
    EXPECT_FALSE(stored.contains("OPEN"));
    EXPECT_TRUE(PasswordMatches(stored, "OPEN SESAME1"));
    // Near misses: other case, one character short, a trailing blank, a different last character.
    // The comparison neither trims nor folds case.
    for (const char* wrong : {"", "open sesame1", "OPEN SESAME", "OPEN SESAME1 ", "OPEN SESAME2"})
        EXPECT_FALSE(PasswordMatches(stored, wrong)) << wrong;
}

TEST(StoredPassword, IsSaltedSoTwoStoresDiffer) {
    const QString first = ScramblePassword("A");
    const QString second = ScramblePassword("A");
    // Equal passwords give different texts, so stored values can only be checked with
    // PasswordMatches, not with ==.
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordMatches(first, "A"));
    EXPECT_TRUE(PasswordMatches(second, "A"));
}

TEST(StoredPassword, FitsTheReadLimitAndSurvivesTheSettingsFile) {
    // The longest password the change dialog makes, and one beyond it.
    for (const QString& plain : {QString(25, 'W'), QString(62, '#')}) {
        const QString stored = ScramblePassword(plain);
        // The same bound holds for 25 and 62 characters. A value cut on reading would no longer
        // match its password.
        EXPECT_LE(stored.size(), 124);
        FakeApp f;
        ASSERT_TRUE(f.fake.profile.writePrivateProfileString(SettingsSection, "Password", stored,
                                                             SettingsFile));
        ReadSettings(f.app);
        EXPECT_EQ(f.app.state.StoredPassword, stored);
        EXPECT_TRUE(PasswordMatches(f.app.state.StoredPassword, plain));
    }
}

TEST(StoredPassword, DamagedValueStaysSetAndMatchesNothing) {
    const QString good = ScramblePassword("SECRET");
    const QString cases[] = {
        "iqkdmbja",                                      // an old scrambled form
        good.left(good.size() - 3),                      // cut short
        QString(good).replace("argon2id", "argon2i"),    // not the kind we write
        good + "x",                                      // trailing junk
        QString(good).replace(good.size() - 2, 1, "\t"), // a control character in it
    };
    for (const QString& damaged : cases) {
        FakeApp f;
        f.app.state.StoredPassword = damaged;
        testing::internal::CaptureStderr();
        UnscramblePassword(f.app);
        const std::string said = testing::internal::GetCapturedStderr();
        // The damaged text must be neither cleared nor rewritten, or the password would no longer
        // count as set.
        EXPECT_EQ(f.app.state.StoredPassword, damaged);
        EXPECT_FALSE(IsPasswordHash(damaged)) << damaged.toStdString();
        EXPECT_FALSE(PasswordMatches(damaged, "SECRET"));
        // Typing the stored text itself must fail too: there is no fallback to a plain comparison.
        EXPECT_FALSE(PasswordMatches(damaged, damaged));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("Password"), std::string::npos);
    }
}

TEST(StoredPassword, GoodValueIsKeptSilently) {
    FakeApp f;
    f.app.state.StoredPassword = ScramblePassword("X");
    const QString stored = f.app.state.StoredPassword;
    testing::internal::CaptureStderr();
    UnscramblePassword(f.app);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(f.app.state.StoredPassword, stored);
}

} // namespace
} // namespace lumivue
