// The program as a user starts it. It takes no arguments of its own, so
// whatever it is given on the command line it opens its window and runs
// until the window is closed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Long enough for a program that rejects its arguments to have ended.
constexpr int settle_ms = 1500;

QProcessEnvironment offscreen()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

struct Arguments {
    // cppcheck-suppress unusedStructMember ; read through GoogleTest's TestParamInfo
    const char* name;
    QStringList list;
};

void PrintTo(const Arguments& a, std::ostream* os)
{
    *os << a.list.join(QLatin1Char(' ')).toStdString();
}

class UnknownArguments : public ::testing::TestWithParam<Arguments> {};

TEST_P(UnknownArguments, AreIgnoredAndTheWindowStaysOpen)
{
    QProcess program;
    program.setProcessEnvironment(offscreen());
    program.start(QString::fromUtf8(QUORVANE_PROGRAM), GetParam().list);
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();

    const bool ended = program.waitForFinished(settle_ms);
    EXPECT_FALSE(ended) << "ended with exit code " << program.exitCode() << ": "
                        << program.readAllStandardError().toStdString();

    program.kill();
    program.waitForFinished();
}

QStringList many_arguments()
{
    QStringList list;
    for (int i = 0; i < 500; ++i) {
        list << QStringLiteral("--option-%1=%2").arg(i).arg(i * 7);
    }
    return list;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, UnknownArguments,
    ::testing::Values(Arguments{"options_and_values", {"--foo", "bar", "-x"}},
                      Arguments{"help_and_version", {"--help", "-h", "--version", "-v"}},
                      Arguments{"empty_and_dashes", {"", "-", "--", "--="}},
                      Arguments{"file_names", {"results.csv", "/nonexistent/dir/", "记录.txt"}},
                      Arguments{"many", many_arguments()}),
    [](const auto& info) { return std::string(info.param.name); });

// The check above would notice a program that ends: without a display the
// program says so on its error output and ends at once.
TEST(Startup, WithoutADisplayItSaysSoAndEnds)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        env.remove(QLatin1String(name));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QString::fromUtf8(QUORVANE_PROGRAM), {QStringLiteral("--foo")});
    ASSERT_TRUE(program.waitForFinished(settle_ms));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("no display"));
}

} // namespace
