/*
 * Checks how StartSound and StopSound turn the app's settings into platform calls. The tests set
 * the settings directly or run stored text through ReadSettings, then compare the fake's ordered
 * call log or its recorded sound state, so no sound device is needed.
 */
#include "app/sound_control.h"

#include "fake_app.h"

#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::FakeApp;

TEST(StartSound, PlaysOnlyWithDeviceAndSwitch) {
    struct Case {
        int devices;
        int16_t soundFlag;
        QStringList calls;
    };
    // Only the last row plays: device counts of 0 and -1 both stop after the query, and a flag of
    // -1 counts as off although it is not zero.
    const Case cases[] = {
        {0, 1, {"waveOutGetNumDevs->0"}},
        {-1, 1, {"waveOutGetNumDevs->-1"}},
        {2, 0, {"waveOutGetNumDevs->2"}},
        {2, -1, {"waveOutGetNumDevs->2"}},
        {2,
         1,
         {"waveOutGetNumDevs->2", "sndPlaySound(/wav/ding.wav,11)",
          "waveOutSetVolume(0,01f401f4)"}},
    };
    for (const Case& c : cases) {
        FakeApp f;
        f.fake.sound.devices = c.devices;
        f.app.settings().SoundFlag = c.soundFlag;
        f.app.settings().SNDDIR = "/wav/";
        f.app.settings().SoundFil = "ding.wav";
        f.app.settings().Volume = 500;
        StartSound(f.app);
        EXPECT_EQ(f.fake.log.calls, c.calls);
        EXPECT_EQ(f.app.state.WaveDeviceCount, c.devices);
    }
}

TEST(StartSound, WithoutSettingsPlaysNothingAtTheDefaultVolume) {
    FakeApp f;
    ReadSettings(f.app);
    // Drops whatever reading the settings logged, so that the exact comparison below sees the
    // calls of StartSound alone.
    f.fake.log.calls.clear();
    StartSound(f.app);
    EXPECT_EQ(f.fake.log.calls, (QStringList{"waveOutGetNumDevs->1", "sndPlaySound(,11)",
                                             "waveOutSetVolume(0,00020002)"}));
    EXPECT_FALSE(f.fake.sound.playing.isNull()); // an empty name, not the stop request
}

TEST(StartSound, JoinsDirectoryAndNameAsStored) {
    FakeApp f;
    f.app.settings().SNDDIR = "/wav";
    f.app.settings().SoundFil = "ding.wav";
    StartSound(f.app);
    EXPECT_EQ(f.fake.sound.playing, "/wav"
                                    "ding.wav");
}

TEST(StartSound, BothChannelsCarryTheVolumeBits) {
    struct Case {
        const char* stored;
        uint32_t volume;
    };
    // 16384 doubles to 32768, which is 0x8000, and the same 16 bits serve both channels, giving
    // 0x80008000; 32767 gives 65534, 0xFFFE.
    const Case cases[] = {{"16384", 0x80008000}, {"32767", 0xFFFEFFFE}, {"40000", 0x55F055F0}};
    for (const Case& c : cases) {
        FakeApp f;
        f.setSettings({QString("VOLUMEFLAGNAME= ") + c.stored});
        ReadSettings(f.app);
        StartSound(f.app);
        EXPECT_EQ(f.fake.sound.volume, c.volume) << c.stored;
    }
}

TEST(StopSound, SendsTheStopRequest) {
    FakeApp f;
    StopSound(f.app);
    EXPECT_EQ(f.fake.log.calls, QStringList{"sndPlaySound(null,1)"});
}

} // namespace
} // namespace lumivue
