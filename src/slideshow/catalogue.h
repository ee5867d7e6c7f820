#pragma once
// The picture catalogue and the choice of the next picture.
#include <QString>

namespace lumivue {

class App;

// Rebuilds PictureList from Form1's File1 listing of the picture directory.
void BuildPictureList(App& app);
// The full path of the next picture (`directory` followed by its name), or "" for an empty
// position. Moves PictureIndex.
QString NextPicture(App& app, const QString& directory);

} // namespace lumivue
