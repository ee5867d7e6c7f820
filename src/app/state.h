#pragma once
// The process-wide values of the program. Each field names its owner: the module that sets it and
// says what it means. Everything runs on the one GUI thread, so no field needs a lock.
#include "platform/display.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace lumivue {

// The settings of CONTROL.INI, filled once at start by ReadSettings (app/settings).
struct Settings {
    QString BitMapsDir;     // picture directory; always ends with "/" after reading
    QString SNDDIR;         // sound directory, as stored
    QString SoundFil;       // sound file name, as stored
    int16_t BmpSeconds = 5; // seconds each picture rests
    int16_t RandomFlag = 0; // 0: directory order, other: random order
    int16_t Quillbox = 0;   // 0: message taking off, other: on
    int16_t SoundFlag = 1;  // above 0: play the sound
    int16_t SlideSpeed = 1; // pixels per frame of the sliding transitions, at least 1
    int32_t Volume = 2;     // twice the stored volume, or 22000; low 16 bits per channel
};

// What a handler asked the running show to do; acted on by the show's own yields (app/app).
enum class Request { None, NewShow, End };

struct State {
    // Start values, set by Main (app/program) in this order.
    int16_t WaveDeviceCount = 0;   // sound: audio outputs counted by StartSound
    bool SetupMode = false;        // saver control: the run is the setup dialog ("/c")
    bool PromptActive = false;     // unlock prompt: true while the prompt is in use
    QString ProgramTitle;          // program entry: the product name, "Lumivue"
    bool SlideWindowShown = false; // slide show: Form2 is up for the current show

    QString CommandLine; // program entry: the arguments joined by blanks

    Settings settings; // settings store

    // Stored password: the Argon2id hash string of Password, empty when no password is set.
    // A value that is not such a hash still counts as set, and no entry matches it.
    QString StoredPassword;

    DisplayHandle DisplayDC = 0; // saver control: display handle of a saver run, 0 until then

    // Slide show state.
    QStringList PictureList; // catalogue: bare names, positions 1..K at indices 0..K-1
    int PictureIndex = 0;    // catalogue: the sequential cursor; survives rebuilds
    QString CurrentFile;     // picture loading: the bitmap file the areas load
    int16_t BmpWidth = 0;    // picture loading: the current picture's size in pixels
    int16_t BmpHeight = 0;
    int16_t ScreenWidth = 0; // program entry: the primary screen's size in pixels
    int16_t ScreenHeight = 0;
    int16_t SlideDirection = 0; // driver: entry style while a picture comes in, exit style after
    int16_t InPause = 0;        // driver: 1 while a picture rests
    int16_t FinalTop = 0;       // driver: resting position of Picture2
    int16_t FinalLeft = 0;

    QString MessageFilePath; // message file: TEMP followed by "/memo.dat"
    QString VisitorName;     // leave-a-message flow: the visitor's name

    // Control flow (app/app): a handler's request, acted on when the show's yield returns.
    Request request = Request::None;
    int exitCode = 0; // exit code of a requested end
};

} // namespace lumivue
