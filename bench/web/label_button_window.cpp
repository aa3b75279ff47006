// The floor of the web benchmark: the least window of the program's kind,
// built as the program is for the web. 800 by 540, it has one push button
// where the program has "庄" and one label whose Chinese text is drawn in the
// window's CJK font, the cut WenQuanYi Micro Hei that the program's start-up
// for the web adds (web_platform.cpp): so it loads and runs the code that
// every window with a caption needs, the fonts, the shaping and the
// drawing of text and of a button. Each click on the button draws one bead
// more, the size of the program's, where the program's first road puts the
// bead of that entry: in columns of three from the left.
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

// The first road's strip, where the beads appear.
class BeadStrip : public QWidget {
public:
    using QWidget::QWidget;

    void add_bead()
    {
        ++beads_;
        update(bead(beads_ - 1).toAlignedRect());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(255, 0, 0));
        painter.setPen(QColor(255, 0, 0));
        for (int i = 0; i < beads_; ++i) {
            if (event->rect().intersects(bead(i).toAlignedRect())) {
                painter.drawEllipse(bead(i));
            }
        }
    }

private:
    // The Ith bead's square, as the program's first road places it.
    static QRectF bead(int i) { return {5.0 + 20 * (i / 3), 5.0 + 20 * (i % 3), 15, 15}; }

    int beads_ = 0;
};

class LabelButtonWindow : public QWidget {
public:
    LabelButtonWindow()
    {
        setWindowTitle(QStringLiteral("floor"));
        // Where the program's "庄" stands; as there, a click does not take
        // the keyboard focus.
        button_.setGeometry(5, 10, 182, 27);
        button_.setFocusPolicy(Qt::TabFocus);
        strip_.setGeometry(0, 47, 800, 65);
        label_.move(330, 130);
        connect(&button_, &QPushButton::clicked, &strip_, &BeadStrip::add_bead);
        setFixedSize(800, 540);
    }

private:
    QPushButton button_{QStringLiteral("庄"), this};
    BeadStrip strip_{this};
    QLabel label_{QStringLiteral("形态统计 (区域 1)"), this};
};

} // namespace

int main(int argc, char** argv)
{
    // As the program does: no input method for a window that takes no text
    // (see app/main.cpp).
    qputenv("QT_IM_MODULE", "none");
    QApplication app(argc, argv);
    LabelButtonWindow window;
    window.show();
    return QApplication::exec();
}
