#pragma once

#include <clocale>
#include <cstring>
#include <optional>

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <langinfo.h>
#endif

namespace quorvane {

// The surroundings a widget test expects, made before its QApplication:
// Qt's offscreen platform unless a platform is asked for, so that the tests
// run, and list themselves, without a display; and a private runtime folder
// where the session has none (under CI, or a login without a desktop), which
// Qt would otherwise warn about and replace with a shared one in /tmp; and a
// UTF-8 locale where the environment gives none (no LANG, as in a container),
// which Qt 6.8 would otherwise warn about, four lines each time a test
// program starts, and switch to.
class QtTestEnvironment {
public:
    QtTestEnvironment()
    {
#ifdef Q_OS_UNIX
        if (std::setlocale(LC_ALL, "") == nullptr ||
            std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
            qputenv("LC_ALL", "C.UTF-8");
        }
#endif
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtime_dir_.emplace();
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_dir_->path()));
        }
    }

private:
    std::optional<QTemporaryDir> runtime_dir_;
};

} // namespace quorvane
