#pragma once

#include <QLabel>

namespace quorvane {

// A label that reports a press of the left mouse button on itself and shows
// the pointing hand while the pointer is over it.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace quorvane
