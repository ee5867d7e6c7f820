#pragma once
// Running outside programs (encoders, lock holders, X tools) from tests.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumivue::test {

struct ToolResult {
    bool finished = false; // started and ended by itself within the time allowed
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
    bool succeeded() const { return finished && exitCode == 0; }
};

// Runs `program` (looked up in PATH) with `arguments` and waits for it, at most `timeoutMs`; a
// program still running then is killed and reported as not finished.
ToolResult runTool(const QString& program, const QStringList& arguments, int timeoutMs = 30000);

// Whether `program` can be found in PATH.
bool hasTool(const QString& program);

} // namespace lumivue::test
