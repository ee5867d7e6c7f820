/*
 * Feeds INI text through the fake profile into ReadSettings and checks the resulting Settings and
 * stored password. The tests cover defaults, the order of the reads, values taken unchanged, and
 * the rules that do change a value: a lower bound for SlideSpeed, doubling for Volume, an ending
 * separator for BitMapsDir and cuts at the buffer lengths. The rule tests are parameterised, each
 * case writing one line into the settings section.
 */
#include "app/settings.h"

#include "fake_app.h"

#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::FakeApp;

TEST(ReadSettings, NoSectionGivesTheDefaults) {
    FakeApp f;
    // The keys exist, but under another section, so neither 9 seconds nor the password may leak
    // into the result.
    f.fake.profile.files[SettingsFile] = "[Other]\nBmpSeconds=9\nPassword=x\n";
    ReadSettings(f.app);
    const Settings& s = f.app.settings();
    EXPECT_EQ(s.BitMapsDir, "/");
    EXPECT_EQ(s.SNDDIR, "");
    EXPECT_EQ(s.SoundFil, "");
    EXPECT_EQ(s.BmpSeconds, 5);
    EXPECT_EQ(s.RandomFlag, 0);
    EXPECT_EQ(s.Quillbox, 0);
    EXPECT_EQ(s.SoundFlag, 1);
    EXPECT_EQ(s.SlideSpeed, 1);
    // The default of 1 goes through the same doubling as a stored value.
    EXPECT_EQ(s.Volume, 2);
    EXPECT_TRUE(f.app.state.StoredPassword.isEmpty());
}

// The log also fixes the defaults and the buffer lengths passed to the platform. Even with no
// settings stored, each key is requested once.
TEST(ReadSettings, ReadsEveryKeyOnceInItsOrder) {
    FakeApp f;
    ReadSettings(f.app);
    const QString s = SettingsSection;
    EXPECT_EQ(f.fake.log.calls, (QStringList{
                                    "getPrivateProfileString(" + s + ",BitMapsDir,255)",
                                    "getPrivateProfileString(" + s + ",SNDDIR,255)",
                                    "getPrivateProfileString(" + s + ",SoundFil,255)",
                                    "getPrivateProfileInt(" + s + ",BmpSeconds,5)",
                                    "getPrivateProfileInt(" + s + ",RandomFlag,0)",
                                    "getPrivateProfileInt(" + s + ",Quillbox,0)",
                                    "getPrivateProfileInt(" + s + ",SoundFlag,1)",
                                    "getPrivateProfileInt(" + s + ",SlideSpeed,1)",
                                    "getPrivateProfileInt(" + s + ",VOLUMEFLAGNAME,1)",
                                    "getPrivateProfileString(" + s + ",Password,125)",
                                }));
}

TEST(ReadSettings, TakesStoredValuesAsTheyAre) {
    FakeApp f;
    f.setSettings({"BitMapsDir=/home/ann/pics/", "SNDDIR=/home/ann/wav", "SoundFil=ding.wav",
                   "BmpSeconds=12", "RandomFlag= 1", "Quillbox= 1", "SoundFlag= 0", "SlideSpeed= 7",
                   "VOLUMEFLAGNAME= 300"});
    ReadSettings(f.app);
    const Settings& s = f.app.settings();
    EXPECT_EQ(s.BitMapsDir, "/home/ann/pics/");
    EXPECT_EQ(s.SNDDIR, "/home/ann/wav"); // no separator added to the sound directory
    EXPECT_EQ(s.SoundFil, "ding.wav");
    EXPECT_EQ(s.BmpSeconds, 12);
    EXPECT_EQ(s.RandomFlag, 1); // written with a leading blank, read as the number
    EXPECT_EQ(s.Quillbox, 1);
    EXPECT_EQ(s.SoundFlag, 0);
    EXPECT_EQ(s.SlideSpeed, 7);
    // The stored 300 is doubled; the other values here arrive unchanged.
    EXPECT_EQ(s.Volume, 600);
}

struct NumberCase {
    const char* stored;
    int expected;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << '"' << c.stored << '"';
}

class SlideSpeedRule : public testing::TestWithParam<NumberCase> {};

TEST_P(SlideSpeedRule, IsAtLeastOneWithoutUpperBound) {
    FakeApp f;
    // The text is joined as it stands, so a case such as " 20" keeps its leading blank.
    f.setSettings({QString("SlideSpeed=") + GetParam().stored});
    ReadSettings(f.app);
    EXPECT_EQ(f.app.settings().SlideSpeed, GetParam().expected);
}

// 40000 does not fit a signed 16-bit value and arrives as 40000 - 65536 = -25536, which the lower
// bound turns into 1. 50 passes unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, SlideSpeedRule,
                         testing::Values(NumberCase{"0", 1}, NumberCase{"-4", 1},
                                         NumberCase{"1", 1}, NumberCase{" 20", 20},
                                         NumberCase{"50", 50}, NumberCase{"40000", 1}));

class VolumeRule : public testing::TestWithParam<NumberCase> {};

// Zero and positive values are doubled, up to 32767 giving 65534, so the result needs more than a
// signed 16-bit field. Negative values give 22000 instead.
TEST_P(VolumeRule, DoublesTheBarValue) {
    FakeApp f;
    f.setSettings({QString("VOLUMEFLAGNAME=") + GetParam().stored});
    ReadSettings(f.app);
    EXPECT_EQ(f.app.settings().Volume, GetParam().expected);
}

// 32768..65535 arrive as negative 16-bit values; 0 stays silent.
INSTANTIATE_TEST_SUITE_P(Cases, VolumeRule,
                         testing::Values(NumberCase{"1", 2}, NumberCase{"1000", 2000},
                                         NumberCase{" 16384", 32768}, NumberCase{"32767", 65534},
                                         NumberCase{"32768", 22000}, NumberCase{"40000", 22000},
                                         NumberCase{"65535", 22000}, NumberCase{"-5", 22000},
                                         NumberCase{"0", 0}));

struct DirectoryCase {
    const char* stored; // the whole line, so that trailing blanks survive the INI rules
    const char* expected;
};

void PrintTo(const DirectoryCase& c, std::ostream* out) {
    *out << '"' << c.stored << '"';
}

class PictureDirectoryRule : public testing::TestWithParam<DirectoryCase> {};

// Trailing blanks are ignored when looking for the separator but kept in the value: "/pics/  "
// stays as it is, while "/pics " becomes "/pics /". A value that is empty or blank also gets a
// separator.
TEST_P(PictureDirectoryRule, EndsWithSeparator) {
    FakeApp f;
    // The case supplies key and value together, unlike the number tests.
    f.setSettings({GetParam().stored});
    ReadSettings(f.app);
    EXPECT_EQ(f.app.settings().BitMapsDir, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureDirectoryRule,
                         testing::Values(DirectoryCase{"BitMapsDir=/pics", "/pics/"},
                                         DirectoryCase{"BitMapsDir=/pics/", "/pics/"},
                                         DirectoryCase{"BitMapsDir=\"/pics \"", "/pics /"},
                                         DirectoryCase{"BitMapsDir=\"/pics/  \"", "/pics/  "},
                                         DirectoryCase{"BitMapsDir=\"  \"", "  /"},
                                         DirectoryCase{"BitMapsDir=", "/"}));

// A buffer of 255 holds 254 characters and a terminator, and the password's 125 holds 124.
TEST(ReadSettings, CutsLongValuesAtTheirBuffers) {
    FakeApp f;
    // 300 characters in all, with the leading slash, so the cut falls inside the run of letters.
    const QString directory = "/" + QString(299, 'd');
    const QString password = QString(200, 'p');
    f.setSettings(
        {"BitMapsDir=" + directory, "SoundFil=" + QString(300, 's'), "Password=" + password});
    ReadSettings(f.app);
    // The separator is added after the cut, so the directory ends up 255 characters long.
    EXPECT_EQ(f.app.settings().BitMapsDir, directory.left(254) + "/");
    EXPECT_EQ(f.app.settings().SoundFil, QString(254, 's'));
    EXPECT_EQ(f.app.state.StoredPassword, password.left(124));
}

} // namespace
} // namespace lumivue
