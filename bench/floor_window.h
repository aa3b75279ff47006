#pragma once

#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace quorvane::bench {

// The least a window of the tool's size can do on a press: paint one red
// circle, and nothing else.
class CircleSurface : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    void show_circle()
    {
        shown_ = true;
        update(circle_);
    }

    QRect circle() const { return circle_; }

protected:
    // A press on the surface takes the circle back, so that the wall-clock
    // benchmark can show it again and again, as it takes back the tool's
    // presses.
    void mousePressEvent(QMouseEvent* /*event*/) override
    {
        shown_ = false;
        update(circle_);
    }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        if (!shown_) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawEllipse(circle_);
    }

private:
    const QRect circle_{20, 20, 24, 24};
    bool shown_ = false;
};

// A plain window as large as the tool's, with one button that shows the
// circle: the floor that the tool's start-up and presses compare with. The
// button has no caption, so that the bare window draws no text and loads no
// font.
class FloorWindow : public QWidget {
    Q_OBJECT

public:
    FloorWindow()
    {
        button_.setGeometry(10, 10, 100, 30);
        surface_.setGeometry(0, 50, 800, 490);
        connect(&button_, &QPushButton::clicked, &surface_, &CircleSurface::show_circle);
        setFixedSize(800, 540);
    }

    QPushButton& button() { return button_; }
    CircleSurface& surface() { return surface_; }

private:
    QPushButton button_{this};
    CircleSurface surface_{this};
};

} // namespace quorvane::bench
