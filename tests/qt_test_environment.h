#pragma once

#include <optional>

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace quorvane {

// The surroundings a widget test expects, made before its QApplication:
// Qt's offscreen platform unless a platform is asked for, so that the tests
// run, and list themselves, without a display; and a private runtime folder
// where the session has none (under CI, or a login without a desktop), which
// Qt would otherwise warn about and replace with a shared one in /tmp.
class QtTestEnvironment {
public:
    QtTestEnvironment()
    {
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
