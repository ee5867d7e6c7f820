#pragma once
// Fake platform for tests: records every call in one log, in order, and lets a test set what
// each service answers. The clock only moves when the fake event pump waits.
#include "platform/platform.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace lumivue {

// One ordered record of platform calls, shared by all fakes, e.g. "showCursor(false)->-1".
struct CallLog {
    QStringList calls;
    void add(const QString& call) { calls << call; }
    // The calls whose text starts with `prefix`, in order.
    QStringList matching(const QString& prefix) const;
};

// Profile functions over in-memory file contents, with the real parsing rules.
class FakeProfile : public Profile {
public:
    explicit FakeProfile(CallLog& log) : log_(log) {}
    QHash<QString, QByteArray> files; // bare file name -> contents; absent = missing file
    bool failWrites = false;

    int getPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, QString& buffer, int size,
                                const QString& file) override;
    uint16_t getPrivateProfileInt(const QString& section, const QString& key, int defaultValue,
                                  const QString& file) override;
    bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                                   const QString& file) override;

private:
    CallLog& log_;
};

class FakeEnvironment : public Environment {
public:
    QString commandLineText;
    QString temp = "/tmp/lumivue-fake-temp";
    QString settings = "/tmp/lumivue-fake-settings";
    QString commandLine() const override { return commandLineText; }
    QString tempDirectory() const override { return temp; }
    QString settingsDirectory() const override { return settings; }
};

class FakeInstanceLock : public InstanceLock {
public:
    explicit FakeInstanceLock(CallLog& log) : log_(log) {}
    bool heldByAnother = false;
    bool tryAcquire() override;

private:
    CallLog& log_;
};

class FakePointer : public Pointer {
public:
    explicit FakePointer(CallLog& log) : log_(log) {}
    int count = 0;
    int showCursor(bool show) override;

private:
    CallLog& log_;
};

class FakeSaverSwitch : public SaverSwitch {
public:
    explicit FakeSaverSwitch(CallLog& log) : log_(log) {}
    bool active = true;
    bool isActive() override;
    void setActive(bool value) override;

private:
    CallLog& log_;
};

class FakeDisplay : public Display {
public:
    explicit FakeDisplay(CallLog& log) : log_(log) {}
    int planesValue = 1;
    int bits = 24;
    int paletteUse = SYSPAL_STATIC;
    DisplayHandle createDisplayContext() override;
    int setSystemPaletteUse(DisplayHandle dc, int use) override;
    int planes() override { return planesValue; }
    int bitsPerPixel() override { return bits; }

private:
    CallLog& log_;
};

class FakeSystemModal : public SystemModal {
public:
    explicit FakeSystemModal(CallLog& log) : log_(log) {}
    QWidget* modalWindow = nullptr;
    std::vector<QWidget*> covers;
    void setSysModalWindow(QWidget* window) override;
    void addCover(QWidget* window) override;

private:
    CallLog& log_;
};

class FakeSound : public Sound {
public:
    explicit FakeSound(CallLog& log) : log_(log) {}
    int devices = 1;
    QString playing; // the looping file, empty when silent
    uint32_t volume = 0xFFFFFFFF;
    int waveOutGetNumDevs() override;
    bool sndPlaySound(const QString& path, uint16_t flags) override;
    bool waveOutSetVolume(uint16_t device, uint32_t value) override;

private:
    CallLog& log_;
};

class FakeClock : public Clock {
public:
    double now = 12 * 3600.0;
    double secondsSinceMidnight() override { return now; }
    // Moves the clock forward, wrapping at midnight like the real one.
    void advance(double seconds);
};

// Answers the values a test queued, then `fallback`.
class FakeRandom : public Random {
public:
    explicit FakeRandom(CallLog& log) : log_(log) {}
    std::vector<double> queued;
    double fallback = 0.0;
    int randomizeCalls = 0;
    void randomize() override;
    double next() override;

private:
    CallLog& log_;
};

// Runs the test's hook in place of events; waits advance the fake clock.
class FakeEventPump : public EventPump {
public:
    explicit FakeEventPump(FakeClock& clock) : clock_(clock) {}
    // Called once for every processEvents and at the start of every wait: the test's "events".
    std::function<void()> onEvents;
    double frameSeconds = 1.0 / 60;
    // A wait for events returns after this long, as if an event had come (0: at the deadline).
    double eventEvery = 0.0;
    int processCount = 0;
    int frameCount = 0;
    int waitCount = 0;
    bool interrupted = false;
    void processEvents() override;
    void waitForNextFrame() override;
    void waitForEvents(double seconds) override;
    void interrupt() override { interrupted = true; }

private:
    void runHook();
    FakeClock& clock_;
};

// Decodes and writes nothing; answers the sizes and results a test sets.
class FakeGifLibrary : public GifLibrary {
public:
    explicit FakeGifLibrary(CallLog& log) : log_(log) {}
    bool loads = true;
    int16_t width = 0;
    int16_t height = 0;
    // When set, manyDibWrite writes this file's bytes to the path it is given.
    QString writeFrom;
    int32_t manyGifLoad(const QString& path, int16_t& outWidth, int16_t& outHeight) override;
    int16_t manyDibWrite(const QString& path) override;

private:
    bool loaded_ = false;
    CallLog& log_;
};

// Keeps the events in order instead of writing them anywhere.
class FakeTrace : public Trace {
public:
    QStringList events;
    void mark(const char* event) override { events << QString::fromUtf8(event); }
};

// All fakes together, wired into a Platform.
struct FakePlatform {
    CallLog log;
    FakeProfile profile{log};
    FakeEnvironment environment;
    FakeInstanceLock instanceLock{log};
    FakePointer pointer{log};
    FakeSaverSwitch saverSwitch{log};
    FakeDisplay display{log};
    FakeSystemModal systemModal{log};
    FakeSound sound{log};
    FakeClock clock;
    FakeRandom random{log};
    FakeEventPump pump{clock};
    FakeGifLibrary gif{log};
    FakeTrace trace;
    Platform platform{profile, environment, instanceLock, pointer, saverSwitch,
                      display, systemModal, sound,        clock,   random,
                      pump,    gif,         trace};
};

} // namespace lumivue
