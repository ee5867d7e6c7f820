#pragma once
// Preparing a picture file for the picture areas: BMP files as they are, GIF files converted to
// the temporary bitmap "tmprary.dib" in the picture directory.
#include <QString>

namespace lumivue {

class App;

inline const QString TemporaryBitmapName = QStringLiteral("tmprary.dib");

// Sets CurrentFile, BmpWidth and BmpHeight for `path`. A failing step ends the preparation and
// leaves what was set so far. Returns 1 when it completes, 0 when a step failed.
int PreparePicture(App& app, const QString& path);
// Reads the size from the BMP header at `path`, clipped to the screen. Returns 1 on success, 0
// when the file cannot be read, is shorter than 26 bytes or a size overflows 16 bits.
int ReadBmpSize(App& app, const QString& path);
// True when the length of `path` can be read and is greater than 0.
bool FileExists(const QString& path);

} // namespace lumivue
