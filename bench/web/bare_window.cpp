// The floor of the web benchmark: a bare Qt window built as the program is
// for the web, 800 by 540, that draws one bead the size of the program's at
// the first road's first place when it is pressed, and nothing else.
#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
public:
    BareWindow()
    {
        setWindowTitle(QStringLiteral("bare"));
        setFixedSize(800, 540);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        pressed_ = true;
        update();
        event->accept();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xef, 0xef, 0xef));
        painter.fillRect(QRect(0, 47, 800, 65), Qt::white);
        if (pressed_) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(255, 0, 0));
            painter.setPen(QColor(255, 0, 0));
            painter.drawEllipse(QRectF(5, 52, 15, 15));
        }
    }

private:
    bool pressed_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}
