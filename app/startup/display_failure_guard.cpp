#include "app/startup/display_failure_guard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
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

} // namespace

std::vector<std::string> installed_plugin_keys(const QString& type, const QStringList& more_folders)
{
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + u'/' + type};
    for (const QString& folder :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        folders << folder + u'/' + type;
    }
    folders << more_folders;
    std::vector<std::string> keys;
    for (const QString& folder : std::as_const(folders)) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            // The plugin's metadata, read without loading the library.
            const QJsonObject metadata = QPluginLoader(dir.filePath(file))
                                             .metaData()
                                             .value(QStringLiteral("MetaData"))
                                             .toObject();
            for (const QJsonValue key : metadata.value(QStringLiteral("Keys")).toArray()) {
                keys.push_back(key.toString().toLower().toStdString());
            }
        }
    }
    return keys;
}

std::vector<std::string> installed_platforms()
{
    return installed_plugin_keys(QStringLiteral("platforms"),
                                 qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                                     .split(QDir::listSeparator(), Qt::SkipEmptyParts));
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
        guard.held_output_.take();
        const std::string line = no_display_message(guard.names_, installed_platforms()) + '\n';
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
