/*
 * Turns the directory listing into a fixed-length list of names and picks from it, at random or in
 * turn. BuildPictureList fills the list in the shared state, and NextPicture reads it. Slots can
 * stay empty; drawing one yields an empty path and sends the sequential walk back to the start.
 */
#include "slideshow/catalogue.h"

#include "app/app.h"
#include "password/form1.h"
#include "slideshow/file_list.h"

#include <cmath>

namespace lumivue {

namespace {

// Only these four spellings of the last three characters count; no dot is needed before them.
bool IsPictureName(const QString& name) {
    const QString ending = name.right(3);
    return ending == QStringLiteral("BMP") || ending == QStringLiteral("GIF") ||
           ending == QStringLiteral("gif") || ending == QStringLiteral("bmp");
}

// The catalogue's capacity: the GIF and BMP files whatever the case of their extension.
int CountPictureFiles(FileList& listing) {
    listing.setPattern(QStringLiteral("*.gif"));
    const int gifs = listing.listCount();
    listing.setPattern(QStringLiteral("*.bmp"));
    return gifs + listing.listCount();
}

// Positions 1..K; a position that does not exist has no name.
QString NameAt(const QStringList& pictureList, int position) {
    if (position < 1 || position > pictureList.size())
        return {};
    return pictureList.at(position - 1);
}

// With capacity 5 and a draw of 0.5 this gives floor(2.5) + 1 = 3.
int RandomPosition(App& app, int capacity) {
    app.platform.random.randomize();
    const double r = app.platform.random.next();
    return int(std::floor(capacity * r)) + 1;
}

// PictureIndex holds the position to hand out next: with capacity 3 the calls give 1, 2, 3, then 4
// wraps to 1.
int SequentialPosition(State& state, int capacity) {
    if (state.PictureIndex == 0 || state.PictureIndex > capacity)
        state.PictureIndex = 1;
    return state.PictureIndex++;
}

} // namespace

void BuildPictureList(App& app) {
    FileList& listing = app.form1().File1();
    const int capacity = CountPictureFiles(listing);
    QStringList& pictureList = app.state.PictureList;
    // A counted name such as "a.Gif" fails the stricter spelling test below, which leaves an empty
    // slot at the end.
    pictureList = QStringList(capacity, QString());

    listing.setPattern(QStringLiteral("*.*"));
    int filled = 0;
    for (int i = 0; i < listing.listCount(); ++i) {
        const QString name = listing.list(i);
        if (!IsPictureName(name))
            continue;
        // A name such as "xgif" passes the test uncounted, so names can outnumber slots.
        if (filled == capacity)
            break;
        pictureList[filled++] = name;
    }
}

QString NextPicture(App& app, const QString& directory) {
    State& state = app.state;
    const int capacity = int(state.PictureList.size());
    const int position = state.settings.RandomFlag != 0 ? RandomPosition(app, capacity)
                                                        : SequentialPosition(state, capacity);
    const QString name = NameAt(state.PictureList, position);
    if (name.isEmpty()) {
        state.PictureIndex = 1;
        return {};
    }
    // Nothing is put between the two, so `directory` must end with a separator.
    return directory + name;
}

} // namespace lumivue
