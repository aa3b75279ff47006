#pragma once

#include <QLabel>

namespace quorvane {

// The footer's link: a label that reports a press of the left mouse button
// on itself, and shows the pointing hand while the pointer is over it. Like
// a link, it takes the keyboard focus from Tab alone, not from a click;
// while it has the focus it shows a focus frame and reports Space or Enter
// as a press. Screen readers meet it as a link whose one action presses it
// (see accessibility.h).
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorvane
