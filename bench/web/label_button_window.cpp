// The floor of the web benchmark: the least window of the program's kind,
// built as the program is for the web. 800 by 540, it has one push button
// where the program has "庄" and one label whose Chinese text is drawn in the
// window's CJK font, the cut WenQuanYi Micro Hei that the program's start-up
// for the web adds (web_platform.cpp): so it loads and runs the code that
// every window with a caption needs, the fonts, the shaping and the
// drawing of text and of a button. A click on the button draws one bead the
// size of the program's at the first road's first place.
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

// The first road's strip, where the bead appears.
class BeadStrip : public QWidget {
public:
    using QWidget::QWidget;

    void show_bead()
    {
        shown_ = true;
        update(bead_.toAlignedRect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (shown_) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(255, 0, 0));
            painter.setPen(QColor(255, 0, 0));
            painter.drawEllipse(bead_);
        }
    }

private:
    const QRectF bead_{5, 5, 15, 15};
    bool shown_ = false;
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
        connect(&button_, &QPushButton::clicked, &strip_, &BeadStrip::show_bead);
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
