#include "slideshow/file_list.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace lumivue {

namespace {

// "*.*" lists every name, also one without a dot, as the file list of the old platform did;
// any other pattern is a wildcard matched against the whole name without regard to case.
QRegularExpression PatternExpression(const QString& pattern) {
    if (pattern == QStringLiteral("*.*"))
        return QRegularExpression(QStringLiteral(".*"));
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

// Case-insensitive order; names that differ only in case keep a fixed order among themselves.
bool ComesBefore(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

bool IsReadableDirectory(const QString& directory) {
    const QFileInfo info(directory);
    return !directory.isEmpty() && info.isDir() && info.isReadable();
}

} // namespace

FileList::FileList(QObject* parent) : QObject(parent) {}

bool FileList::setPath(const QString& directory) {
    if (!IsReadableDirectory(directory))
        return false;
    path_ = directory;
    refresh();
    return true;
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    refresh();
}

void FileList::refresh() {
    names_.clear();
    if (path_.isEmpty())
        return;
    // QDir::Files without QDir::Hidden and QDir::System: regular files (and links to them) whose
    // names do not start with "."; no directories, devices, sockets, pipes or broken links.
    const QStringList entries = QDir(path_).entryList(QDir::Files, QDir::Unsorted);
    const QRegularExpression expression = PatternExpression(pattern_);
    for (const QString& name : entries) {
        if (expression.match(name).hasMatch())
            names_ << name;
    }
    std::sort(names_.begin(), names_.end(), ComesBefore);
}

} // namespace lumivue
