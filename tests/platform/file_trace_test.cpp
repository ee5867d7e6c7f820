/*
 * Checks the trace file by reading back what FileTrace wrote. A mark becomes one line, the
 * monotonic time in seconds with six decimals, a blank and the event's text. The tests bracket the
 * marks with their own readings of the same clock, so the times can be checked without knowing
 * them beforehand. A trace that could not open its file reports itself as not enabled and still
 * accepts marks.
 */
#include "platform/file_trace.h"

#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <time.h>

namespace lumivue {
namespace {

double monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// An unopened file gives an empty list, which the callers' size checks then report.
QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

TEST(FileTrace, WritesOneLinePerMarkOnTheMonotonicClockAsItGoes) {
    test::Sandbox sandbox;
    const QString path = sandbox.file("trace.txt");
    const double before = monotonicNow();
    FileTrace trace(path.toUtf8());
    ASSERT_TRUE(trace.enabled());
    trace.mark("cycle");
    trace.mark("entry 3 begin");
    // Readable before the trace is closed: a watcher follows the file while the program runs.
    const QStringList lines = linesOf(path);
    const double after = monotonicNow();

    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression form(R"(^(\d+\.\d{6}) (.+)$)");
    // One microsecond of slack, because the file holds six decimals: 12.3456789 may be written as
    // 12.345678, slightly before the reading taken first.
    double previous = before - 1e-6;
    const QStringList events{"cycle", "entry 3 begin"};
    for (int i = 0; i < lines.size(); ++i) {
        const auto match = form.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        const double at = match.captured(1).toDouble();
        // Equal times are allowed, as two marks can fall within the same microsecond.
        EXPECT_GE(at, previous);
        EXPECT_LE(at, after + 1e-6);
        EXPECT_EQ(match.captured(2), events[i]);
        previous = at;
    }
}

TEST(FileTrace, WithoutAPathOrAWritableFileDoesNothing) {
    test::Sandbox sandbox;
    // With parentheses in place of the braces this line would declare a function.
    FileTrace unset{QByteArray()};
    EXPECT_FALSE(unset.enabled());
    unset.mark("frame");

    // A directory cannot be opened for writing.
    FileTrace unwritable(sandbox.path().toUtf8());
    EXPECT_FALSE(unwritable.enabled());
    unwritable.mark("frame");
}

TEST(FileTrace, CutsAnOverlongEventButKeepsTheLineWhole) {
    test::Sandbox sandbox;
    const QString path = sandbox.file("trace.txt");
    {
        FileTrace trace(path.toUtf8());
        trace.mark(std::string(500, 'x').c_str());
        trace.mark("frame");
    }
    const QStringList lines = linesOf(path);
    ASSERT_EQ(lines.size(), 2);
    // The cut takes characters from the event and not the line break. Without the break, "frame"
    // would run on in the same line and only one line would be found.
    EXPECT_TRUE(lines[0].endsWith("xxx"));
    EXPECT_TRUE(lines[1].endsWith(" frame"));
}

} // namespace
} // namespace lumivue
