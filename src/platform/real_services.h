#pragma once
// The real implementation of each platform service. RealPlatform owns one of each; tests build
// single ones. Everything that needs a Qt application is made after the QApplication.
#include "platform/platform.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

class QSoundEffect;
class QWindow;

namespace lumivue {

class ProcessEnvironment : public Environment {
public:
    explicit ProcessEnvironment(QString commandLine) : commandLine_(std::move(commandLine)) {}
    QString commandLine() const override { return commandLine_; }
    QString tempDirectory() const override;
    QString settingsDirectory() const override;

private:
    QString commandLine_;
};

// Profile files; a bare file name means that file in the environment's settings directory.
// Writes replace the file atomically (a new file beside it, then a rename).
class FileProfile : public Profile {
public:
    explicit FileProfile(const Environment& environment) : environment_(environment) {}
    QString pathOf(const QString& file) const;

    int getPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, QString& buffer, int size,
                                const QString& file) override;
    uint16_t getPrivateProfileInt(const QString& section, const QString& key, int defaultValue,
                                  const QString& file) override;
    bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                                   const QString& file) override;

private:
    std::optional<QString> valueOf(const QString& section, const QString& key,
                                   const QString& file) const;
    const Environment& environment_;
};

// An advisory lock (flock) on one file, held from a successful tryAcquire until destruction.
class FlockInstanceLock : public InstanceLock {
public:
    explicit FlockInstanceLock(QString path) : path_(std::move(path)) {}
    ~FlockInstanceLock() override;
    FlockInstanceLock(const FlockInstanceLock&) = delete;
    FlockInstanceLock& operator=(const FlockInstanceLock&) = delete;

    // One file per user and display, in $XDG_RUNTIME_DIR or else the temporary directory.
    static QString defaultPath(const Environment& environment);
    // False only when another holder has the lock; a lock file that cannot be opened (a planted
    // link, a file of another user) does not keep the program from running.
    bool tryAcquire() override;

private:
    QString path_;
    int fd_ = -1;
};

// While the display count is below 0, every window of ours shows a blank cursor.
class CursorPointer : public Pointer {
public:
    ~CursorPointer() override;
    int showCursor(bool show) override;
    int count() const { return count_; }

private:
    int count_ = 0;
};

// The X server's screen saver; answers "inactive" and does nothing on other Qt platforms.
class X11SaverSwitch : public SaverSwitch {
public:
    bool isActive() override;
    void setActive(bool active) override;
};

class ScreenDisplay : public Display {
public:
    DisplayHandle createDisplayContext() override { return 1; }
    int setSystemPaletteUse(DisplayHandle dc, int use) override;
    int planes() override { return 1; }
    int bitsPerPixel() override;

private:
    int paletteUse_ = SYSPAL_STATIC;
};

// Keeps the keyboard and pointer grabs on one window of ours: the topmost modal dialog if one
// is open, else the system-modal window, else the latest cover. A grab that fails (another
// client holds one for a moment) is retried every 50 ms; the windows are raised and the grabs
// asserted again every second, and whenever one of our windows is shown or hidden.
class GrabbingSystemModal : public QObject, public SystemModal {
public:
    // Takes both grabs for `window`; true when both are held.
    using Grabber = std::function<bool(QWindow& window)>;
    explicit GrabbingSystemModal(Grabber grab = grabOnX11);
    ~GrabbingSystemModal() override;

    void setSysModalWindow(QWidget* window) override;
    void addCover(QWidget* window) override;

    // The window that holds, or is being given, the grabs; null when there is none.
    QWidget* grabTarget() const { return target_; }
    bool grabsHeld() const { return held_; }

    // The real grabs on the X11 platform; elsewhere there is nothing to hold and it answers true.
    static bool grabOnX11(QWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches `window` and every top-level show and hide of ours from now on.
    void follow(QWidget* window);
    void update();
    void tryGrab();
    void raiseWindows();
    QWidget* chooseTarget() const;

    Grabber grab_;
    QPointer<QWidget> modal_;
    std::vector<QPointer<QWidget>> covers_;
    QPointer<QWidget> target_;
    bool held_ = false;
    bool watching_ = false;
    QTimer retry_;
    QTimer keepRaised_;
    QTimer deferredUpdate_;
};

// One looping sound at a time on Qt Multimedia, at the volume of our own stream.
class EffectSound : public Sound {
public:
    EffectSound();
    ~EffectSound() override;
    int waveOutGetNumDevs() override;
    bool sndPlaySound(const QString& path, uint16_t flags) override;
    bool waveOutSetVolume(uint16_t device, uint32_t volume) override;

    // The linear volume that the sound plays (or will play) at, 0 to 1.
    double volume() const { return volume_; }
    QSoundEffect* effect() const { return effect_.get(); }

private:
    std::unique_ptr<QSoundEffect> effect_;
    double volume_ = 1.0;
};

class TimeOfDayClock : public Clock {
public:
    double secondsSinceMidnight() override;
};

class MersenneRandom : public Random {
public:
    explicit MersenneRandom(Clock& clock) : clock_(clock) {}
    void randomize() override;
    double next() override;

private:
    Clock& clock_;
    std::mt19937_64 generator_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

// Waits that sleep in Qt's event loop while they answer events; frames follow a steady clock at
// the screen's refresh rate.
class QtEventPump : public EventPump {
public:
    // `framesPerSecond` 0 follows the primary screen (60 when it does not tell).
    explicit QtEventPump(double framesPerSecond = 0) : framesPerSecond_(framesPerSecond) {}
    void processEvents() override;
    void waitForNextFrame() override;
    void waitForEvents(double seconds) override;
    void interrupt() override;

private:
    using SteadyClock = std::chrono::steady_clock;
    SteadyClock::duration framePeriod() const;
    // Answers events until `deadline`, an interrupt, or (with `firstBatchOnly`) the first batch.
    void runEventsUntil(SteadyClock::time_point deadline, bool firstBatchOnly);

    double framesPerSecond_;
    std::optional<SteadyClock::time_point> frameDeadline_;
    bool interrupted_ = false;
    int waitDepth_ = 0;
};

// The GIF decoder over giflib: the first image of a file, as 8-bit indices and a palette.
class GiflibGifLibrary : public GifLibrary {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::array<uint32_t, 256> palette{}; // 0xRRGGBB
        std::vector<uint8_t> indices;        // top-down rows of `width` indices
    };

    int32_t manyGifLoad(const QString& path, int16_t& width, int16_t& height) override;
    int16_t manyDibWrite(const QString& path) override;
    const std::optional<Picture>& currentPicture() const { return current_; }

private:
    std::optional<Picture> current_;
};

} // namespace lumivue
