// The private-profile rules, as one table run against the fake profile (in-memory files) and the
// real one (files in a sandbox).
#include "platform/fake_platform.h"
#include "platform/real_services.h"
#include "support/sandbox.h"

#include <QFile>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

const QString File = QStringLiteral("CONTROL.INI");

// One profile call as data, so that the same table can be run against either implementation. The
// meaning of text and number depends on kind, and the three helpers below fill in what their kind
// uses.
struct Call {
    enum Kind { String, Int, Write } kind;
    QString section;
    QString key;
    QString text; // default (String) or value (Write)
    int number;   // buffer size (String) or default (Int)
};

// The default size of 255 is more than the values in the table need, so only rows that name a size
// test the cutting.
Call getString(const QString& section, const QString& key, const QString& defaultValue = {},
               int size = 255) {
    return {Call::String, section, key, defaultValue, size};
}
// The default of 5 differs from the 0 that an unreadable number gives, which tells "key missing"
// apart from "not a number".
Call getInt(const QString& section, const QString& key, int defaultValue = 5) {
    return {Call::Int, section, key, {}, defaultValue};
}
Call write(const QString& section, const QString& key, const QString& value) {
    return {Call::Write, section, key, value, 0};
}

// One row: the file before the call, the call, and its outcome as text. An empty file and no file
// are different starting points, hence the optional.
struct ProfileCase {
    const char* what;
    std::optional<QByteArray> file; // nothing: no such file
    Call call;
    // String: "<buffer>|<count>"; Int: the unsigned result; Write: the file afterwards.
    QString expected;
};

// Worked examples: size 4 leaves room for three characters, so "val1" gives "val|3". Integers keep
// their low 16 bits: -3 becomes 65536 - 3 = 65533 and 70000 becomes 70000 - 65536 = 4464. Reading
// stops at the first non-digit, so 0x10 gives 0. A replaced key keeps its line up to the "=",
// which is why "KEY = old" turns into "KEY =new". A new key goes right after the section's last
// key, before blank lines and comments.
const ProfileCase Cases[] = {
    // Buffer sizes: at most size - 1 characters, and their number.
    {"size 4", "[S]\r\nkey=val1\r\n", getString("S", "key", "", 4), "val|3"},
    {"size 5", "[S]\r\nkey=val1\r\n", getString("S", "key", "", 5), "val1|4"},
    {"size 1", "[S]\r\nkey=val1\r\n", getString("S", "key", "", 1), "|0"},
    {"default cut to size", std::nullopt, getString("S", "key", "default", 4), "def|3"},
    // Missing file, section or key: the default without its trailing blanks.
    {"missing file", std::nullopt, getString("S", "key", "dflt  "), "dflt|4"},
    {"missing section", "[T]\nkey=t\n", getString("S", "key", " d "), " d|2"},
    {"missing key", "[S]\nother=1\n", getString("S", "key", "d"), "d|1"},
    {"key of the next section", "[S]\n[T]\nkey=t\n", getString("S", "key", "d"), "d|1"},
    {"key before any section", "key=x\n[S]\n", getString("S", "key", "d"), "d|1"},
    {"empty value is not the default", "[S]\nkey=\n", getString("S", "key", "d"), "|0"},
    // Names without regard to case, blanks around names and values, quotes.
    {"case", "[sCrEeN saver.LUMIVUE]\nBmpSECONDS=9\n",
     getString("Screen Saver.Lumivue", "bmpseconds"), "9|1"},
    {"blanks", "  [ S ]  \n\t key \t=  spaced value \t\n", getString("S", "key"),
     "spaced value|12"},
    {"quoted", "[S]\nkey = \" a b \" \n", getString("S", "key"), " a b |5"},
    {"unmatched quote", "[S]\nkey=\"abc\n", getString("S", "key"), "\"abc|4"},
    {"one quote", "[S]\nkey=\"\n", getString("S", "key"), "\"|1"},
    {"utf-8", "[S]\nkey=Zürich\n", getString("S", "key"), "Zürich|6"},
    // Line ends; lines without "="; the first section and key win.
    {"CR alone", "[S]\rkey=cr\r[T]\rkey=t\r", getString("S", "key"), "cr|2"},
    {"LF after CR sections", "[S]\rkey=cr\r[T]\nkey=lf\n", getString("T", "key"), "lf|2"},
    {"CR LF", "[S]\r\nkey=crlf\r\n", getString("S", "key"), "crlf|4"},
    {"line without =", "[S]\nkey\nkey=second\n", getString("S", "key"), "second|6"},
    {"first key wins", "[S]\nkey=one\nkey=two\n", getString("S", "key"), "one|3"},
    {"first section wins", "[S]\na=1\n[s]\nkey=two\n", getString("S", "key", "d"), "d|1"},
    {"header without ]", "[S]\n[T\nkey=s\n", getString("S", "key"), "s|1"},

    // Integers: sign and digits up to the first non-digit, 16 bits, 0 for a non-digit.
    {"digits then letters", "[S]\nkey=42A9\n", getInt("S", "key"), "42"},
    {"plus", "[S]\nkey=+7\n", getInt("S", "key"), "7"},
    {"minus", "[S]\nkey=-3\n", getInt("S", "key"), "65533"},
    {"above 32767", "[S]\nkey=40000\n", getInt("S", "key"), "40000"},
    {"above 65535", "[S]\nkey=70000\n", getInt("S", "key"), "4464"},
    {"leading blank", "[S]\nkey= 1\n", getInt("S", "key"), "1"},
    {"quoted number", "[S]\nkey=\"12\"\n", getInt("S", "key"), "12"},
    {"non-digit first", "[S]\nkey=A1\n", getInt("S", "key"), "0"},
    {"sign alone", "[S]\nkey=-\n", getInt("S", "key"), "0"},
    {"hex is not read", "[S]\nkey=0x10\n", getInt("S", "key"), "0"},
    {"empty number", "[S]\nkey=\n", getInt("S", "key"), "0"},
    {"missing number", "[S]\n", getInt("S", "key", 5), "5"},
    {"negative default", std::nullopt, getInt("S", "key", -1), "65535"},

    // Writes keep every other line.
    {"creates file", std::nullopt, write("S", "key", "value"), "[S]\nkey=value\n"},
    {"new section at the end", "; top\r\n[T]\r\na=1\r\n", write("S", "key", "v"),
     "; top\r\n[T]\r\na=1\r\n[S]\r\nkey=v\r\n"},
    {"new section after a last line without break", "[T]\na=1", write("S", "key", "v"),
     "[T]\na=1\n[S]\nkey=v\n"},
    {"after the section's last key", "[S]\na=1\n\n; note\n[T]\nb=2\n", write("S", "key", "v"),
     "[S]\na=1\nkey=v\n\n; note\n[T]\nb=2\n"},
    {"section without keys", "[S]\n[T]\n", write("S", "key", "v"), "[S]\nkey=v\n[T]\n"},
    {"last line without break", "[S]\na=1", write("S", "key", "v"), "[S]\na=1\nkey=v\n"},
    {"replaced in place", "; top\n[s]\nKEY = old\nz=1\n", write("S", "key", "new"),
     "; top\n[s]\nKEY =new\nz=1\n"},
    {"only the first key replaced", "[S]\nkey=1\nkey=2\n", write("S", "key", "3"),
     "[S]\nkey=3\nkey=2\n"},
    {"CR line ends kept", "[S]\rkey=1\r[T]\r", write("S", "key", "2"), "[S]\rkey=2\r[T]\r"},
    {"empty value", "[S]\nkey=old\n", write("S", "key", ""), "[S]\nkey=\n"},
    {"line breaks in value", "[S]\n", write("S", "key", "a\r\nb\nc\rd"), "[S]\nkey=a  b c d\n"},
    {"leading blank kept", "[S]\n", write("S", "RandomFlag", " 1"), "[S]\nRandomFlag= 1\n"},
};

// Carries out one call and puts its outcome into the form that ProfileCase::expected uses. A
// successful write gives an empty string, which the test replaces with the file's contents.
QString run(Profile& profile, const Call& call) {
    switch (call.kind) {
    case Call::String: {
        // Filled beforehand, so that a call which leaves the buffer alone shows up as "stale" and
        // not as an empty value.
        QString buffer = QStringLiteral("stale");
        const int count = profile.getPrivateProfileString(call.section, call.key, call.text, buffer,
                                                          call.number, File);
        // The count is added separately from the text, so a wrong count fails even when the buffer
        // is right.
        return buffer + u'|' + QString::number(count);
    }
    case Call::Int:
        return QString::number(
            profile.getPrivateProfileInt(call.section, call.key, call.number, File));
    case Call::Write:
        return profile.writePrivateProfileString(call.section, call.key, call.text, File)
                   ? QString()
                   : QStringLiteral("write failed");
    }
    // Reached only for a kind outside the enum, as the three cases above return.
    return {};
}

// One profile implementation with its files.
class ProfileBackend {
public:
    // Backends are deleted through a pointer to this base, which needs a virtual destructor.
    virtual ~ProfileBackend() = default;
    virtual Profile& profile() = 0;
    // Puts the file into the row's starting state; nothing means that it does not exist.
    virtual void setFile(const std::optional<QByteArray>& contents) = 0;
    // The file's bytes after the call, for comparing what a write left.
    virtual QByteArray file() = 0;
};

// Keeps the file in the fake's own map. log_ has to be declared before profile_, which is
// constructed with it.
class FakeBackend : public ProfileBackend {
public:
    Profile& profile() override { return profile_; }
    void setFile(const std::optional<QByteArray>& contents) override {
        // Removed first, so that a row without a file really starts without one.
        profile_.files.remove(File);
        if (contents)
            profile_.files[File] = *contents;
    }
    QByteArray file() override { return profile_.files.value(File); }

private:
    CallLog log_;
    FakeProfile profile_{log_};
};

// Works on a real file in a sandbox. profile_ takes environment_ and so comes after it, while the
// settings path is set only in the constructor's body, once the profile already exists.
class FileBackend : public ProfileBackend {
public:
    // The directory lies below the sandbox and is not created here, so the "creates file" row also
    // makes the profile create it.
    FileBackend() { environment_.settings = sandbox_.path() + QStringLiteral("/config"); }
    Profile& profile() override { return profile_; }
    void setFile(const std::optional<QByteArray>& contents) override {
        // Removing a file that is not there merely returns false, which is ignored.
        QFile::remove(path());
        if (contents)
            sandbox_.write(QStringLiteral("config/") + File, *contents);
    }
    QByteArray file() override {
        QFile in(path());
        // The marker keeps a missing file apart from an empty one when a write is compared.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<no file>");
    }

private:
    QString path() const { return environment_.settings + u'/' + File; }
    test::Sandbox sandbox_;
    FakeEnvironment environment_;
    FileProfile profile_{environment_};
};

// The parameter chooses the implementation: true for real files, false for the fake. A rule that
// only one of them follows fails in that one's run.
class ProfileRules : public testing::TestWithParam<bool> {
protected:
    std::unique_ptr<ProfileBackend> makeBackend() const {
        if (GetParam())
            return std::make_unique<FileBackend>();
        return std::make_unique<FakeBackend>();
    }
};

TEST_P(ProfileRules, FollowTheWindowsFunctions) {
    for (const ProfileCase& row : Cases) {
        SCOPED_TRACE(row.what);
        // A new backend for each row, so nothing written by an earlier row can affect this one.
        auto backend = makeBackend();
        backend->setFile(row.file);
        QString result = run(backend->profile(), row.call);
        // Only a successful write is replaced by the file's contents. "write failed" stays in the
        // result and shows up in the comparison.
        if (row.call.kind == Call::Write && result.isEmpty())
            result = QString::fromUtf8(backend->file());
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(result.toStdString(), row.expected.toStdString());
    }
}

// Bool() runs the table twice, and the lambda names the runs "Fake" and "Files" in the test
// output.
INSTANTIATE_TEST_SUITE_P(FakeAndFiles, ProfileRules, testing::Bool(),
                         [](const auto& info) { return info.param ? "Files" : "Fake"; });

} // namespace
} // namespace lumivue
