// The saver's sound through a private PulseAudio null sink, recorded from its monitor.
#include "support/audio.h"
#include "support/e2e_fixture.h"
#include "support/pulse_server.h"
#include "support/tools.h"

#include <QFile>
#include <gtest/gtest.h>

namespace lumivue::test {
namespace {

// The test sound: a 0.3 s tone at half of full scale, then 0.7 s of silence, so that every
// repetition of the file is one countable burst, one second after the last.
constexpr double ToneSeconds = 0.3;
constexpr double FileSeconds = 1.0;
constexpr double ToneAmplitude = 0.5;

// Gives each test its own sound server, one playable and one unplayable file, and a recorder known
// to work before the program starts, so that later silence can be put down to the program.
class SoundTest : public SaverTest {
protected:
    void SetUp() override {
        SaverTest::SetUp();
        // The skip returns from SetUp and keeps the test body from running, so pulse and recorder
        // may stay null here.
        if (!PulseServer::available())
            GTEST_SKIP() << "pulseaudio, pactl or parec is not installed";
        pulse = std::make_unique<PulseServer>(sandbox.runtimeDir(), sandbox.homeDir());
        ASSERT_TRUE(pulse->started()) << pulse->failure().toStdString();
        ASSERT_TRUE(makeToneWave(soundDir() + "/tone.wav", ToneSeconds, FileSeconds - ToneSeconds,
                                 ToneAmplitude));
        // Not a sound at all, for the player to refuse.
        QFile text(soundDir() + "/text.wav");
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("RIFF but not a wave file\n");
        text.close();
        recorder = std::make_unique<Recorder>(*pulse);
        ASSERT_TRUE(recorder->waitUntilRecording()) << "parec records nothing";
    }

    QString soundDir() const { return sandbox.path() + "/sounds"; }
    // The slash is added because the program joins SNDDIR and SoundFil as stored, without putting
    // a separator between them.
    SettingsKeys soundSettings(const QString& soundFlag, const QString& file) const {
        return {{"SoundFlag", soundFlag}, {"SNDDIR", soundDir() + "/"}, {"SoundFil", file}};
    }

    // Declared before recorder because members are destroyed in reverse order: the recorder, built
    // on *pulse, goes first, while the server object still exists.
    std::unique_ptr<PulseServer> pulse;
    std::unique_ptr<Recorder> recorder;
};

struct VolumeCase {
    const char* name;
    const char* stored; // VOLUMEFLAGNAME
    double factor;      // Volume / 65535, Volume being twice the stored value
};

void PrintTo(const VolumeCase& row, std::ostream* out) {
    *out << row.name;
}

class LoopingSound : public SoundTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(LoopingSound, RepeatsTheFileAtTheVolumeUntilTheRunEnds) {
    writeSettings(soundSettings("1", "tone.wav")
                  << qMakePair(QString("VOLUMEFLAGNAME"), QString(GetParam().stored)));
    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));

    const QByteArray recording = recorder->recordFromNow(3.6);
    ASSERT_FALSE(recording.isEmpty()) << "the recording did not complete";
    const QList<Burst> bursts = findBursts(recording, Recorder::Rate);
    // At one repetition a second, a stretch of 3.6 s meets at least three starts of the tone
    // wherever it begins, so fewer bursts mean that the file does not loop.
    ASSERT_GE(bursts.size(), 3) << "the sound does not repeat in 3.6 s";
    for (qsizetype i = 1; i < bursts.size(); ++i)
        EXPECT_NEAR(bursts[i].start - bursts[i - 1].start, FileSeconds, 0.05) << "repetition " << i;
    // Bursts cut by the ends of the recording are shorter; the others hold the whole tone.
    for (qsizetype i = 1; i + 1 < bursts.size(); ++i)
        EXPECT_NEAR(bursts[i].end - bursts[i].start, ToneSeconds, 0.03) << "burst " << i;
    // The Half row stores 16384, so its factor is 32768 / 65535, the expected peak about 0.25 and
    // the 5 percent tolerance about 0.0125.
    const double expected = ToneAmplitude * GetParam().factor;
    EXPECT_NEAR(peakAmplitude(recording), expected, 0.05 * expected);
    // Taken while the saver still runs. It also shows that sinkInputs does see the stream, without
    // which the empty list after the end would prove nothing.
    EXPECT_FALSE(pulse->sinkInputs().isEmpty()) << "no playback stream while the sound plays";

    ASSERT_TRUE(x.key("space"));
    EXPECT_TRUE(endsProperly(*saver));
    // Polled, since the server may drop the stream a moment after the program has exited.
    EXPECT_TRUE(waitUntil([&] { return pulse->sinkInputs().isEmpty(); }, EndTimeoutMs))
        << pulse->sinkInputs().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, LoopingSound,
                         testing::Values(VolumeCase{"Half", "16384", 32768 / 65535.0},
                                         VolumeCase{"Full", "32767", 65534 / 65535.0},
                                         VolumeCase{"Quarter", "8192", 16384 / 65535.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SilentCase {
    const char* name;
    const char* soundFlag;
    const char* file;
};

void PrintTo(const SilentCase& row, std::ostream* out) {
    *out << row.name;
}

class SilentRun : public SoundTest, public testing::WithParamInterface<SilentCase> {};

TEST_P(SilentRun, StaysSilentAndStillStartsAndEnds) {
    writeSettings(soundSettings(GetParam().soundFlag, GetParam().file));
    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));
    // Longer than the file: a looping sound would be heard at least once.
    const QByteArray recording = recorder->recordFromNow(1.5 * FileSeconds);
    // Rules out a failed recording first, which could otherwise pass for silence.
    ASSERT_FALSE(recording.isEmpty()) << "the recording did not complete";
    // Compared with exactly zero: the monitor of a null sink carries only what is played into it,
    // so there is no background noise to allow for.
    EXPECT_EQ(peakAmplitude(recording), 0.0);
    ASSERT_TRUE(x.key("space"));
    EXPECT_TRUE(endsProperly(*saver));
}

// The first row names a playable file, so only the flag can keep it silent; the other two have the
// flag on and differ in the file.
INSTANTIATE_TEST_SUITE_P(, SilentRun,
                         testing::Values(SilentCase{"SoundSwitchedOff", "0", "tone.wav"},
                                         SilentCase{"MissingFile", "1", "absent.wav"},
                                         SilentCase{"NotAWaveFile", "1", "text.wav"}),
                         [](const auto& info) { return std::string(info.param.name); });

using SetupModeSound = SoundTest;

// The flag is on and the file playable, so the silence comes from the setup mode and not from the
// settings.
TEST_F(SetupModeSound, PlaysNothing) {
    writeSettings(soundSettings("1", "tone.wav"));
    auto setup = launch({"/c"});
    ASSERT_TRUE(showsAWindow(*setup));
    EXPECT_TRUE(holdsFor([&] { return pulse->sinkInputs().isEmpty(); }, 1500, 100))
        << "setup mode opened a playback stream";
    EXPECT_EQ(peakAmplitude(recorder->recordFromNow(0.5)), 0.0);
}

// No sound server at all: the run still starts and ends normally.
using NoSoundServer = SaverTest;

// Built on SaverTest, so no PulseServer is started, while the flag is on and the file is a real
// tone: the run has a sound to play but no server of its own.
TEST_F(NoSoundServer, LeavesTheRunSilentAndWorking) {
    const QString soundDir = sandbox.path() + "/sounds";
    ASSERT_TRUE(makeToneWave(soundDir + "/tone.wav", ToneSeconds, FileSeconds - ToneSeconds,
                             ToneAmplitude));
    writeSettings({{"SoundFlag", "1"}, {"SNDDIR", soundDir + "/"}, {"SoundFil", "tone.wav"}});
    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));
    ASSERT_TRUE(x.key("space"));
    EXPECT_TRUE(endsProperly(*saver));
}

} // namespace
} // namespace lumivue::test
