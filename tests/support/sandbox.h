#pragma once
// A private directory per test, removed afterwards.
#include <QString>
#include <QTemporaryDir>

namespace lumivue::test {

class Sandbox {
public:
    Sandbox();
    QString path() const { return dir_.path(); }
    // `relative` inside the sandbox; parent directories are created.
    QString file(const QString& relative) const;
    // Writes `bytes` to `relative` and returns the full path.
    QString write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

} // namespace lumivue::test
