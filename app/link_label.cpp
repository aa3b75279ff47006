/*
 * Turns a left press on the label into the pressed signal, leaving every other button to QLabel.
 */
#include "app/link_label.h"

#include <QMouseEvent>

namespace quorvane {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Fires on the press itself, without waiting for the release.
        emit pressed();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

} // namespace quorvane
