#pragma once

#include <QLabel>

namespace quorvane {

// The footer's link: a label that reports a press of the left mouse button
// on itself, and shows the pointing hand while the pointer is over it. It
// also takes keyboard focus, shows a focus frame while it has it, and
// reports Space or Enter as a press; screen readers meet it as a link whose
// one action presses it.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorvane
