#pragma once
// A one-directory file list: plain files, no hidden files and no directories, ascending by name
// without regard to case, filtered by a pattern such as "*.gif" (matched without regard to case).
#include <QObject>
#include <QStringList>

namespace lumivue {

class FileList : public QObject {
    Q_OBJECT
public:
    explicit FileList(QObject* parent = nullptr);
    // Points the list at `directory` and reads it. A directory that cannot be read leaves the
    // list on the directory it had, and returns false.
    bool setPath(const QString& directory);
    QString path() const { return path_; }
    // Changing the pattern re-reads the directory.
    void setPattern(const QString& pattern);
    QString pattern() const { return pattern_; }
    int listCount() const { return int(names_.size()); }
    QString list(int index) const { return names_.value(index); }

private:
    void refresh();
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    QStringList names_;
};

} // namespace lumivue
