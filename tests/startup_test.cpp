// The program as a user starts it. It takes no arguments of its own, so
// whatever it is given on the command line it opens its window and runs
// until the window is closed; where it cannot open one, it says why.

#include "app/startup/display_failure.h"
#include "app/startup/display_failure_guard.h"

#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gmock/gmock.h>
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
    const char* name{};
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

// Where the window cannot be opened, the program says why in one line on its
// error output and ends with status 1, never by a signal. Each case runs in a
// private runtime folder, so no Wayland socket of the machine is found.
struct NoDisplay {
    // cppcheck-suppress unusedStructMember ; read through GoogleTest's TestParamInfo
    const char* name{};
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    std::vector<std::pair<const char*, const char*>> environment; // nullptr: removed
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    QStringList arguments;
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    const char* message{};
};

void PrintTo(const NoDisplay& c, std::ostream* os)
{
    *os << c.name;
}

// An X display number that no server on this machine listens on.
constexpr char dead_x_display[] = ":4093";

class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutADisplay, SaysWhyInOneLineAndExitsWithOne)
{
    ASSERT_FALSE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X4093")));
    QTemporaryDir runtime_dir;
    ASSERT_TRUE(runtime_dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        env.remove(QLatin1String(name));
    }
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_dir.path());
    for (const auto& [name, value] : GetParam().environment) {
        if (value == nullptr) {
            env.remove(QLatin1String(name));
        } else {
            env.insert(QLatin1String(name), QString::fromUtf8(value));
        }
    }

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QString::fromUtf8(QUORVANE_PROGRAM), GetParam().arguments);
    ASSERT_TRUE(program.waitForFinished(settle_ms * 4)) << "still running";

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              std::string("quorvane: no display to open (") + GetParam().message + ")\n");
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Environments, WithoutADisplay,
    ::testing::Values(NoDisplay{"no_display_variable",
                                {},
                                {QStringLiteral("--foo")},
                                "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      // Qt's own warning about a locale that is not UTF-8 is
                      // not a second line.
                      NoDisplay{"no_utf8_locale",
                                {{"LC_ALL", nullptr}, {"LC_CTYPE", nullptr}, {"LANG", nullptr}},
                                {},
                                "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      NoDisplay{"dead_x_display",
                                {{"DISPLAY", dead_x_display}},
                                {},
                                "cannot connect to the X server at :4093"},
                      NoDisplay{"display_option_naming_a_dead_x_server",
                                {},
                                {QStringLiteral("-display"), QString::fromLatin1(dead_x_display)},
                                "cannot connect to the X server at :4093"},
                      NoDisplay{"display_option_wins_over_the_variable",
                                {{"DISPLAY", ":0"}},
                                {QStringLiteral("--display"), QString::fromLatin1(dead_x_display)},
                                "cannot connect to the X server at :4093"},
                      NoDisplay{
                          "dead_wayland_display",
                          {{"WAYLAND_DISPLAY", "gone"}},
                          {},
                          "cannot connect to the Wayland compositor at gone; DISPLAY is not set"},
                      NoDisplay{"wayland_display_without_runtime_dir",
                                {{"WAYLAND_DISPLAY", "wl-quorvane"}, {"XDG_RUNTIME_DIR", nullptr}},
                                {},
                                "cannot connect to the Wayland compositor at wl-quorvane: "
                                "XDG_RUNTIME_DIR is not set; DISPLAY is not set"},
                      NoDisplay{"relative_runtime_dir",
                                {{"WAYLAND_DISPLAY", "wl-quorvane"}, {"XDG_RUNTIME_DIR", "run"}},
                                {},
                                "cannot connect to the Wayland compositor at wl-quorvane: "
                                "XDG_RUNTIME_DIR is not an absolute path; DISPLAY is not set"},
                      NoDisplay{"unknown_platform_variable",
                                {{"QT_QPA_PLATFORM", "bogus"}, {"DISPLAY", dead_x_display}},
                                {},
                                "Qt has no platform \"bogus\""},
                      NoDisplay{"unknown_platform_option",
                                {},
                                {QStringLiteral("-platform"), QStringLiteral("bogus")},
                                "Qt has no platform \"bogus\""},
                      NoDisplay{"platform_list_all_dead",
                                {{"QT_QPA_PLATFORM", "wayland;xcb"},
                                 {"WAYLAND_DISPLAY", "gone"},
                                 {"DISPLAY", dead_x_display}},
                                {},
                                "cannot connect to the Wayland compositor at gone; "
                                "cannot connect to the X server at :4093"}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's -platform option picks the platform, as Qt documents it: with no
// display at all, the offscreen platform still opens the window.
TEST(Startup, ThePlatformOptionChoosesThePlatform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        env.remove(QLatin1String(name));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QString::fromUtf8(QUORVANE_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_FALSE(program.waitForFinished(settle_ms))
        << "ended: " << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished();
}

// The one line from the names alone, as the guard words it where Qt gives
// up and every candidate's plugin loads; `installed` stands for the
// platform plugins that Qt has.
struct Wording {
    // cppcheck-suppress unusedStructMember ; read through GoogleTest's TestParamInfo
    const char* name{};
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    quorvane::DisplayNames names;
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    const char* reasons{};
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    std::vector<std::string> installed{"xcb", "wayland", "wayland-egl", "offscreen"};
};

void PrintTo(const Wording& w, std::ostream* os)
{
    *os << w.name;
}

class NoDisplayWording : public ::testing::TestWithParam<Wording> {};

TEST_P(NoDisplayWording, NamesWhatWasMissing)
{
    EXPECT_EQ(quorvane::no_display_message(GetParam().names, GetParam().installed),
              std::string("quorvane: no display to open (") + GetParam().reasons + ")");
}

INSTANTIATE_TEST_SUITE_P(
    Names, NoDisplayWording,
    ::testing::Values(
        Wording{"nothing", {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        Wording{"dead_x", {.x_display = ":4093"}, "cannot connect to the X server at :4093"},
        Wording{"remote_x",
                {.x_display = "host.example:0"},
                "cannot connect to the X server at host.example:0"},
        Wording{"dead_wayland",
                {.wayland_display = "gone", .runtime_dir = "/run/user/1"},
                "cannot connect to the Wayland compositor at gone; DISPLAY is not set"},
        Wording{"wayland_by_path",
                {.wayland_display = "/run/wl-0"},
                "cannot connect to the Wayland compositor at /run/wl-0; DISPLAY is not set"},
        Wording{"both_dead",
                {.x_display = ":4093", .wayland_display = "gone", .runtime_dir = "/run/user/1"},
                "cannot connect to the Wayland compositor at gone; "
                "cannot connect to the X server at :4093"},
        Wording{"wayland_asked_without_display",
                {.platform = "wayland", .x_display = ":4093"},
                "WAYLAND_DISPLAY is not set"},
        Wording{"list_with_options_and_case",
                {.platform = "Wayland-EGL:option=1;xcb",
                 .wayland_display = "gone",
                 .runtime_dir = "run"},
                "cannot connect to the Wayland compositor at gone: XDG_RUNTIME_DIR is not an "
                "absolute path; DISPLAY is not set"},
        Wording{"unknown_platform",
                {.platform = "bogus", .x_display = ":4093"},
                "Qt has no platform \"bogus\""},
        Wording{"installed_but_not_a_display",
                {.platform = "offscreen"},
                "the platform \"offscreen\" did not start"},
        Wording{"default_platform_not_installed",
                {.x_display = ":0"},
                "Qt has no platform \"xcb\"",
                {"wayland", "offscreen"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the guard passes on once the window system has connected, caught by
// the handler that was in place before it.
std::vector<std::string>& passed_on()
{
    static std::vector<std::string> messages;
    return messages;
}

void catch_message(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& text)
{
    passed_on().push_back(text.toStdString());
}

struct Opening {
    // cppcheck-suppress unusedStructMember ; read through GoogleTest's TestParamInfo
    const char* name{};
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    quorvane::DisplayNames names;
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    const char* opened{};
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    bool passed{};
};

void PrintTo(const Opening& o, std::ostream* os)
{
    *os << o.name;
}

class HeldMessages : public ::testing::TestWithParam<Opening> {};

// Where the window opened on the first platform that it could, what Qt said
// meanwhile goes on, in order, to the handler before the guard; where it
// opened on a later one, nothing does.
TEST_P(HeldMessages, GoOnUnlessALaterPlatformOpened)
{
    passed_on().clear();
    const QtMessageHandler before = qInstallMessageHandler(&catch_message);
    {
        quorvane::DisplayFailureGuard guard(GetParam().names);
        qWarning("first");
        qInfo("second");
        EXPECT_TRUE(passed_on().empty()) << "passed on before the window system connected";
        guard.release(GetParam().opened);
    }
    qInstallMessageHandler(before);
    const std::vector<std::string> expected = GetParam().passed
                                                  ? std::vector<std::string>{"first", "second"}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(passed_on(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, HeldMessages,
    ::testing::Values(
        Opening{"x_as_only_choice", {.x_display = ":0"}, "xcb", true},
        Opening{"named_platform", {.platform = "offscreen"}, "offscreen", true},
        Opening{"wayland_first", {.wayland_display = "wl-0"}, "wayland", true},
        Opening{"x_after_a_stale_wayland",
                {.x_display = ":0", .wayland_display = "gone"},
                "xcb",
                false},
        Opening{"second_of_a_list", {.platform = "wayland;xcb", .x_display = ":0"}, "xcb", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder whose copy of a library that the X platform's plugin needs
// cannot be loaded, for LD_LIBRARY_PATH: the plugin is there, and Qt's
// loader fails on it as it does where that library is missing or broken.
// It lies in the test's working folder, the same for each death test's
// child: a child runs the test again up to its statement and ends there,
// so that a temporary folder of its own would never be removed.
class UnloadableXcbLibrary {
public:
    UnloadableXcbLibrary()
    {
        QDir().mkpath(path_);
        QFile library(QDir(path_).filePath(QStringLiteral("libxcb-icccm.so.4")));
        if (library.open(QIODevice::WriteOnly)) {
            library.write("not a library\n");
        }
    }
    const QString& path() const { return path_; }

private:
    QString path_ = QDir::current().absoluteFilePath(QStringLiteral("unloadable-xcb-library"));
};

// However Qt words its warnings and its last, fatal message, the line is
// the same: it comes from what the guard finds itself, not from what Qt
// said. Where the platform's plugin loads, the line names the display that
// did not answer; where it does not, it names the platform and the
// loader's reason, which names the library at fault.
TEST(NoDisplayDeath, TheLineComesFromWhatTheGuardFinds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const quorvane::DisplayNames names{.x_display = ":4093"};
    const auto dies_saying = [&](const auto& matcher) {
        for (const char* words : {"Could not load the Qt platform plugin \"xcb\"",
                                  "平台插件无法加载", "something else entirely", ""}) {
            SCOPED_TRACE(words);
            EXPECT_EXIT(
                {
                    quorvane::DisplayFailureGuard guard(names);
                    qWarning("%s", words);
                    qFatal("%s", words);
                },
                ::testing::ExitedWithCode(1), matcher);
        }
    };
    dies_saying(
        ::testing::Eq("quorvane: no display to open (cannot connect to the X server at :4093)\n"));

    // The death test's child is a new process, which takes the library
    // path from its environment as it starts.
    const UnloadableXcbLibrary library;
    const QByteArray before = qgetenv("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", library.path().toLocal8Bit());
    dies_saying(::testing::MatchesRegex(
        R"(quorvane: the Qt platform "xcb" cannot be loaded \(.*libxcb-icccm\.so\.4.*\)
)"));
    if (before.isNull()) {
        qunsetenv("LD_LIBRARY_PATH");
    } else {
        qputenv("LD_LIBRARY_PATH", before);
    }
}

} // namespace
