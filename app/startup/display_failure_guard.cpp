#include "app/startup/display_failure_guard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace quorvane {

namespace {

// Qt's message handler is a plain function: it finds the guard here. There
// is at most one guard at a time, on the thread that starts the program.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
DisplayFailureGuard* installed_guard = nullptr;

std::string lower(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

// A plugin that Qt has: one of its keys, and the file it lies in (empty for
// a plugin built into the program).
struct InstalledPlugin {
    std::string key;
    QString file;
};

// The keys in a plugin's metadata, in lower case.
std::vector<std::string> plugin_keys(const QJsonObject& metadata)
{
    std::vector<std::string> keys;
    for (const QJsonValue key : metadata.value(QStringLiteral("MetaData"))
                                    .toObject()
                                    .value(QStringLiteral("Keys"))
                                    .toArray()) {
        keys.push_back(key.toString().toLower().toStdString());
    }
    return keys;
}

std::vector<std::string> keys_of(const std::vector<InstalledPlugin>& plugins)
{
    std::vector<std::string> keys;
    keys.reserve(plugins.size());
    for (const InstalledPlugin& plugin : plugins) {
        keys.push_back(plugin.key);
    }
    return keys;
}

// The plugins of a type in Qt's plugin folders and the further ones given,
// by key.
std::vector<InstalledPlugin> installed_plugins(const QString& type, const QStringList& more_folders)
{
    // Qt's own plugin folder, those that QT_PLUGIN_PATH adds and, once the
    // application object exists, the program's own folder, where a program
    // installed on Windows keeps its plugins.
    QStringList folders;
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        folders << folder + u'/' + type;
    }
    folders << more_folders;
    std::vector<InstalledPlugin> plugins;
    for (const QString& folder : std::as_const(folders)) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            // The plugin's metadata, read without loading the library.
            const QString path = dir.filePath(file);
            for (std::string& key : plugin_keys(QPluginLoader(path).metaData())) {
                plugins.push_back({std::move(key), path});
            }
        }
    }
    return plugins;
}

// The platform plugins that Qt finds, those built into the program too.
std::vector<InstalledPlugin> installed_platform_plugins()
{
    std::vector<InstalledPlugin> plugins = installed_plugins(
        QStringLiteral("platforms"), qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                                         .split(QDir::listSeparator(), Qt::SkipEmptyParts));
    // A program built with static Qt, as for the web, has its platform
    // built in.
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) {
        const QJsonObject metadata = plugin.metaData();
        if (metadata.value(QStringLiteral("IID"))
                .toString()
                .contains(QStringLiteral("QPlatformIntegrationFactoryInterface"))) {
            for (std::string& key : plugin_keys(metadata)) {
                plugins.push_back({std::move(key), {}});
            }
        }
    }
    return plugins;
}

// Why Qt's library loader cannot load the plugin of `platform`, as the
// loader says it; nothing where it loads, or where Qt has no such plugin.
std::optional<std::string> platform_load_failure(std::string_view platform)
{
    const std::string key = lower(platform);
    for (const InstalledPlugin& plugin : installed_platform_plugins()) {
        if (plugin.key != key || plugin.file.isEmpty()) {
            continue;
        }
        // As a library rather than a plugin: Qt keeps the plugin it failed
        // to load marked as no plugin, and would not try it again.
        QLibrary library(plugin.file);
        if (!library.load()) {
            return library.errorString().toStdString();
        }
    }
    return std::nullopt;
}

// The one line for a start-up that Qt gave up.
std::string failure_line(const DisplayNames& names)
{
    for (const std::string& platform : candidate_platforms(names)) {
        if (const std::optional<std::string> reason = platform_load_failure(platform)) {
            return unloadable_platform_message(platform, *reason);
        }
    }
    return no_display_message(names, installed_platforms());
}

// Whether Qt is asked to say what it does with its plugins.
bool debugging_plugins()
{
    return qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0;
}

} // namespace

std::vector<std::string> installed_plugin_keys(const QString& type, const QStringList& more_folders)
{
    return keys_of(installed_plugins(type, more_folders));
}

std::vector<std::string> installed_platforms()
{
    return keys_of(installed_platform_plugins());
}

DisplayFailureGuard::DisplayFailureGuard(DisplayNames names)
    : names_(std::move(names)), previous_(qInstallMessageHandler(&DisplayFailureGuard::handle)),
      active_(true)
{
    installed_guard = this;
}

DisplayFailureGuard::~DisplayFailureGuard()
{
    pass_on(false);
}

void DisplayFailureGuard::release(std::string_view platform)
{
    const std::vector<std::string> candidates = candidate_platforms(names_);
    pass_on(!candidates.empty() && lower(platform) != lower(candidates.front()));
}

void DisplayFailureGuard::pass_on(bool drop)
{
    if (!active_) {
        return;
    }
    active_ = false;
    installed_guard = nullptr;
    qInstallMessageHandler(previous_);
    const std::string written = held_output_.take();
    std::vector<HeldMessage> held = std::exchange(held_, {});
    if (drop) {
        return;
    }
    std::fwrite(written.data(), 1, written.size(), stderr);
    if (previous_ == nullptr) {
        return;
    }
    const auto c_str = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(c_str(m.file), m.line, c_str(m.function),
                                         c_str(m.category));
        previous_(m.type, context, m.text);
    }
}

void DisplayFailureGuard::handle(QtMsgType type, const QMessageLogContext& context,
                                 const QString& text)
{
    DisplayFailureGuard& guard = *installed_guard;
    if (type == QtFatalMsg) {
        if (debugging_plugins()) {
            guard.pass_on(false);
            std::fputs((qFormatLogMessage(type, context, text) + u'\n').toLocal8Bit().constData(),
                       stderr);
        } else {
            guard.held_output_.take();
        }
        const std::string line = failure_line(guard.names_) + '\n';
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Not exit(): the application object is half made, and nothing of
        // the program's own needs to be saved or closed.
        std::_Exit(1);
    }
    const auto copy = [](const char* s) { return std::string(s != nullptr ? s : ""); };
    guard.held_.push_back({.type = type,
                           .category = copy(context.category),
                           .file = copy(context.file),
                           .function = copy(context.function),
                           .line = context.line,
                           .text = text});
}

} // namespace quorvane
