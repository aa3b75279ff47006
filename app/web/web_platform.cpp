// What the program needs in a browser beyond what it does on a desktop, set
// up as the application starts, before the window is made:
// - the fonts that go with the page: Qt for the web has only DejaVu Sans, so
//   the CJK face of the captions and the count labels' stand-in for Arial
//   come compiled in, cut to the characters that the window shows;
// - the footer's address opened in a new tab that has no handle back to the
//   page, so that the page, and the record in it, stay as they are;
// - the window drawn without a frame, at the top left of the page's screen
//   element: the browser's tab is its frame, and a close button drawn in the
//   page would end the program with nothing to bring it back;
// - the roads offered to screen readers in a form whose element in the page
//   follows their names.
#include <emscripten/val.h>
#include <string>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QObject>
#include <QScreen>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {

class NewTabOpener : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void open(const QUrl& url) const
    {
        emscripten::val::global("window").call<emscripten::val>(
            "open", url.toString(QUrl::FullyEncoded).toStdString(), std::string("_blank"),
            std::string("noopener"));
    }
};

// Takes the frame away from each top-level window as it is first shown,
// before the browser draws it, and keeps it at the top left of its screen.
class FramelessWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::ShowToParent) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->windowType() != Qt::Window) {
            return false;
        }
        QWindow* window = widget->windowHandle();
        if (window == nullptr) {
            return false;
        }
        if (event->type() == QEvent::Show) {
            // Before the browser shows the window, so that Qt lays it out
            // without a frame.
            if (!window->flags().testFlag(Qt::FramelessWindowHint)) {
                window->setFlags(window->flags() | Qt::FramelessWindowHint);
                if (QScreen* screen = window->screen()) {
                    connect(screen, &QScreen::geometryChanged, widget,
                            [widget, screen] { place(widget, screen); });
                }
            }
            return false;
        }
        // The show is done, and Qt has placed the window, as one that it
        // made with a frame; nothing is drawn yet. The window goes to its
        // place now, so that its first frame is drawn there and is its
        // last, and, the only window, takes the keyboard, as a desktop gives
        // it to a window that opens.
        if (QScreen* screen = window->screen();
            screen != nullptr && window->flags().testFlag(Qt::FramelessWindowHint)) {
            place(widget, screen);
            widget->activateWindow();
            // Qt has asked for each widget to be drawn, as it was shown,
            // by events that would come only after the window's first
            // frame and draw the whole of it once more: they join the first
            // frame instead.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        }
        return false;
    }

private:
    // The screen is the page's element, whose place in the page Qt takes as
    // the screen's position: the window follows it there. Qt keeps the
    // window's place in the page from where the screen was when the window
    // was made; a move away and back lays it out anew against where the
    // screen is now.
    static void place(QWidget* widget, const QScreen* screen)
    {
        const QPoint corner = screen->geometry().topLeft();
        widget->move(corner + QPoint(1, 1));
        widget->move(corner);
    }
};

// Qt 6.8's web platform writes a changed name or description into the
// element of a static text, a button and a few other roles, not into that of
// a scroll area, whose element keeps the name it had when it was made: a
// road would read "显示 0 个结果" whatever it shows. A scroll area that the
// program names, the road, is offered on the web as a static text, whose
// element follows its name and description. Asked for the widget's own
// class, before Qt's interface for scroll areas answers for their base.
QAccessibleInterface* road_as_text(const QString& class_name, QObject* object)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    if (area == nullptr || area->accessibleName().isEmpty() ||
        class_name != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    return new QAccessibleWidget(area, QAccessible::StaticText);
}

void set_up_for_the_web()
{
    QAccessible::installFactory(&road_as_text);

    QCoreApplication::instance()->installEventFilter(
        new FramelessWindows(QCoreApplication::instance()));

    const QString cjk_font = QStringLiteral(":/web-fonts/wqy-microhei.ttf");
    const QString arial_stand_in = QStringLiteral(":/web-fonts/LiberationSans-Regular.ttf");
    for (const QString& file : {cjk_font, arial_stand_in}) {
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            continue;
        }
        if (file == arial_stand_in) {
            QFont::insertSubstitution(QStringLiteral("Arial"), families.front());
        } else {
            // Chinese characters, and the full-width punctuation beside them,
            // are taken from it wherever the font asked for lacks them.
            for (const QChar::Script script : {QChar::Script_Han, QChar::Script_Common}) {
                QFontDatabase::addApplicationFallbackFontFamily(script, families.front());
            }
        }
    }

    auto* opener = new NewTabOpener(QCoreApplication::instance());
    for (const char* scheme : {"https", "http"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), opener, "open");
    }
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(set_up_for_the_web)

#include "web_platform.moc"
