#pragma once
// Preparing a picture file for the picture areas: BMP files as they are, GIF files converted to
// the temporary bitmap "tmprary.dib" in the picture directory.
#include <QString>

namespace lumivue {

class App;

inline const QString TemporaryBitmapName = QStringLiteral("tmprary.dib");

// Sets CurrentFile, BmpWidth and BmpHeight for `path`. A failing step ends the preparation and
// leaves what was set so far. Returns 1 when it completes, 0 when the BMP header could not be read
// or an old temporary bitmap could not be deleted. The GIF library's results are not examined:
// a GIF it cannot decode leaves CurrentFile naming a temporary bitmap that was not written.
int PreparePicture(App& app, const QString& path);
// Reads the size from the BMP header at `path`, clipped to the screen. Returns 1 on success, 0
// when the file cannot be read, is shorter than 26 bytes or a size overflows 16 bits.
int ReadBmpSize(App& app, const QString& path);
// True when `path` is a file (or a link to one) whose length can be read and is greater than 0;
// false for a missing or empty file, a directory and a bad name.
bool FileExists(const QString& path);

} // namespace lumivue
