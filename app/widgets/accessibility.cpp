#include "app/widgets/accessibility.h"

#include "app/widgets/link_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace quorvane {

namespace {

// The role the footer is offered in. Qt's web platform (Qt 6.8) has no
// element for a link: it offers one as a plain element that holds its name
// as text, which a screen reader can neither take as a control nor press.
// A button it offers as an HTML button named by the accessible name, whose
// press comes back here as the press action. So on the web the footer is a
// button, named and described as the link it is.
#ifdef Q_OS_WASM
constexpr QAccessible::Role link_role = QAccessible::Button;
#else
constexpr QAccessible::Role link_role = QAccessible::Link;
#endif

// The footer: a link, named by its accessible name or else its text, whose
// press action presses it.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel* label) : QAccessibleWidget(label, link_role) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            text = static_cast<const QLabel*>(widget())->text();
        }
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action_name) override
    {
        if (action_name == pressAction()) {
            emit static_cast<LinkLabel*>(widget())->pressed();
            return;
        }
        QAccessibleWidget::doAction(action_name);
    }
};

// Tells assistive technology where OBJECT and everything in it stand, each
// in the order in which Qt's web platform first made their elements. It
// puts an element last in the page each time it is told of it, so that the
// elements stay in the order in which a screen reader meets them.
void announce_place(QAccessibleInterface* object)
{
    if (object == nullptr) {
        return;
    }
    QAccessibleEvent place(object, object->state().invisible ? QAccessible::ObjectHide
                                                             : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&place);
    for (int i = 0; i < object->childCount(); ++i) {
        announce_place(object->child(i));
    }
}

} // namespace

QAccessibleInterface* accessible_interface(const QString& class_name, QObject* object)
{
    if (auto* link = qobject_cast<LinkLabel*>(object)) {
        return new AccessibleLink(link);
    }
    // Qt asks for each class of the object in turn, the most derived first,
    // and its own interfaces answer for its own widget classes. A top-level
    // widget asked about as plain QWidget has no class of Qt's that says
    // more, such as the main window; Qt would offer it as a client area
    // without a name. QAccessibleWidget names a window by its title.
    if (class_name == QLatin1String(QWidget::staticMetaObject.className())) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && widget->isWindow()) {
            return new QAccessibleWidget(widget, QAccessible::Window);
        }
    }
    return nullptr;
}

void install_accessibility()
{
    QAccessible::installFactory(&accessible_interface);
}

void announce_places(QWidget& window)
{
    announce_place(QAccessible::queryAccessibleInterface(&window));
}

} // namespace quorvane
