#include "app/baccarat_app.h"

#include "app/widgets/caption_button.h"
#include "app/widgets/link_label.h"
#include "app/widgets/pack_layout.h"
#include "road/bead_canvas.h"

#include <memory>

#include <QDesktopServices>
#include <QDirIterator>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QScrollBar>
#include <QUrl>

namespace quorvane {

namespace {

constexpr int window_width = 800;
constexpr int window_height = 540;

// On the web the page's own icon stands for the window, whose frame is the
// browser's tab: Qt would show a window icon only in the title bar that the
// page does not draw.
#ifdef Q_OS_WASM
constexpr bool window_has_icon = false;
#else
constexpr bool window_has_icon = true;
#endif

// The application's icon in every size built into the program.
QIcon application_icon()
{
    QIcon icon;
    QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        icon.addFile(it.next());
    }
    return icon;
}

QString label_text(std::string_view shape, std::size_t count)
{
    return QString::fromStdString(count_text(shape, count));
}

// A shape as a listener hears it: "BPB" reads 庄闲庄.
QString spoken_shape(std::string_view shape)
{
    QString spoken;
    for (const char c : shape) {
        spoken += c == 'B' ? QStringLiteral("庄") : QStringLiteral("闲");
    }
    return spoken;
}

void describe(QWidget& widget, const QString& name, const QString& description)
{
    widget.setAccessibleName(name);
    widget.setAccessibleDescription(description);
}

} // namespace

BaccaratApp::BaccaratApp(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Quorvane（三路版） - VANTOLIX"));
    setAccessibleDescription(
        QStringLiteral("记录每局百家乐的胜方，分三个区域显示珠盘路和八种形态的遗漏列数"));
    resize(window_width, window_height);
    setup_ui();
    setFixedSize(window_width, window_height);
    // A window that cannot change size offers nothing to maximize: its title
    // bar keeps the system menu, minimize and close. On X11 this leaves the
    // maximize function and button out of the Motif hints, on Wayland out of
    // Qt's own title bar, and on Windows out of the frame's buttons. On
    // Windows the fixed-size hint also gives the frame no sizing border, and
    // greys "Size" in the system menu; elsewhere Qt ignores it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void BaccaratApp::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The window's flags leave the maximize button out wherever the window
    // system reads them, yet a request to fill the screen can still come:
    // Qt's own title bar on Wayland draws a maximize button and answers a
    // double-click on the title whatever the flags say, and on X11 any
    // program may ask the window manager. A window of fixed size has nothing
    // to gain from it, so it goes back to the normal state, which also puts
    // it back where it stood and gives the title bar back its normal look.
    // It does so just after its next frame, drawn in the state it was put
    // in: a compositor that is asked to leave a state before the window has
    // shown it may keep the window where that state placed it (mutter then
    // leaves it at the screen's corner).
    if (event->type() == QEvent::WindowStateChange && windowState().testAnyFlags(filling_states)) {
        leave_filling_state_ = true;
        update();
    }
}

void BaccaratApp::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (leave_filling_state_) {
        leave_filling_state_ = false;
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~filling_states); },
            Qt::QueuedConnection);
    }
    // The icon's images take long to decode and play no part in the first
    // frame, so the window gets its icon just after that frame.
    if (window_has_icon && !icon_set_) {
        icon_set_ = true;
        QMetaObject::invokeMethod(
            this, [this] { setWindowIcon(application_icon()); }, Qt::QueuedConnection);
    }
}

void BaccaratApp::setup_ui()
{
    auto* window_layout = new PackLayout(this);

    // The button row and the road blocks are plain containers, which draw
    // nothing and which screen readers pass over.
    auto* buttons_frame = new QWidget(this);
    window_layout->pack(buttons_frame, {.side = Side::Top, .fill = Fill::X, .pady = 5});
    auto* buttons_layout = new PackLayout(buttons_frame);
    const auto add_button = [&](const QString& caption, const char* name,
                                const QString& description, auto action) {
        auto* button = new CaptionButton(caption, buttons_frame);
        button->setObjectName(QLatin1String(name));
        describe(*button, caption, description);
        buttons_layout->pack(
            button, {.side = Side::Left, .fill = Fill::X, .expand = true, .padx = 5, .pady = 5});
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    add_button(QStringLiteral("庄"), "banker_button",
               QStringLiteral("记入一局庄赢，在三个区域的珠盘路上添一颗红珠"),
               [this] { add_result(Result::Banker); });
    add_button(QStringLiteral("闲"), "player_button",
               QStringLiteral("记入一局闲赢，在三个区域的珠盘路上添一颗蓝珠"),
               [this] { add_result(Result::Player); });
    add_button(QStringLiteral("回退"), "undo_button",
               QStringLiteral("撤回最近记入的一局；没有结果时不做任何事"),
               [this] { undo_result(); });
    QWidget* clear_button = add_button(QStringLiteral("清空"), "clear_button",
                                       QStringLiteral("清除全部结果，珠盘路和形态统计回到初始状态"),
                                       [this] { clear_results(); });

    for (std::size_t area = 0; area < area_count; ++area) {
        const std::size_t number = area + 1;
        auto* canvas_frame = new QWidget(this);
        window_layout->pack(canvas_frame, {.side = Side::Top, .fill = Fill::Both, .expand = true});
        auto* road_layout = new PackLayout(canvas_frame);
        // The road's own scrollbar stands under it, across its whole width.
        auto* canvas = new BeadCanvas(results_, area, canvas_frame);
        QScrollBar* hbar = canvas->horizontalScrollBar();
        describe(*hbar, QStringLiteral("区域 %1 珠盘路滚动条").arg(number),
                 QStringLiteral("左右移动区域 %1 的珠盘路，查看较早的结果").arg(number));
        road_layout->pack(canvas, {.side = Side::Left, .fill = Fill::Both, .expand = true});
        canvas_areas_[area] = {canvas, hbar};

        const QString caption = QStringLiteral("形态统计 (区域 %1)").arg(number);
        auto* stats_frame = new QGroupBox(caption, this);
        stats_frame->setAlignment(Qt::AlignHCenter);
        describe(*stats_frame, caption,
                 QStringLiteral("区域 %1 中八种三局形态各自距上次出现已过的列数").arg(number));
        window_layout->pack(stats_frame, {.side = Side::Top, .pady = 10});
        stats_frames_[area] = stats_frame;
    }

    // The twenty-four count labels, area by area, each area's in catalogue
    // order. A label is as wide as its text, with 10 pixels clear on its
    // left and right, so that its group widens as the counts gain digits.
    // Its text, such as "BBB: 3", is what a screen reader reads as its name,
    // and QLabel announces each new one.
    const QFont count_font(QStringLiteral("Arial"), 10);
    constexpr int count_padding = 10;
    for (std::size_t area = 0; area < area_count; ++area) {
        QGroupBox* group = stats_frames_[area];
        auto* group_layout = new PackLayout(group);
        for (std::size_t s = 0; s < catalogue_size; ++s) {
            const std::string_view shape = counts_[s].shape;
            auto* label = new QLabel(label_text(shape, counts_[s].count), group);
            label->setFont(count_font);
            label->setAccessibleDescription(
                QStringLiteral("区域 %1 中形态%2（%3）距上次出现已过的列数")
                    .arg(area + 1)
                    .arg(spoken_shape(shape),
                         QLatin1String(shape.data(), static_cast<qsizetype>(shape.size()))));
            group_layout->pack(label, {.side = Side::Left, .padx = count_padding});
            stat_labels_[area][s] = label;
        }
    }

    link_label_ =
        new LinkLabel(QStringLiteral("VANTOLIX - 百家乐辅助工具，让每一注都精准有据！"), this);
    describe(*link_label_, QStringLiteral("VANTOLIX 网站链接"),
             QStringLiteral("按下即在默认浏览器中打开制作方 VANTOLIX 的网站 %1")
                 .arg(QLatin1String(maker_address)));
    window_layout->pack(link_label_, {.side = Side::Bottom, .pady = 10});
    connect(link_label_, &LinkLabel::pressed, this, &BaccaratApp::open_website);
    // The keyboard reaches the footer last, after the buttons.
    setTabOrder(clear_button, link_label_);
}

void BaccaratApp::add_result(Result result)
{
    results_.append(result);
    update_all();
}

void BaccaratApp::undo_result()
{
    if (results_.empty()) {
        return;
    }
    results_.take_back();
    update_all();
}

void BaccaratApp::clear_results()
{
    results_.clear();
    update_all();
}

void BaccaratApp::replace_results(const ResultRecord& results)
{
    // Entry by entry into the window's own record, whose revision then moves
    // on past anything the roads have shown.
    results_.clear();
    for (const Result result : results.all()) {
        results_.append(result);
    }
    update_all();
}

void BaccaratApp::update_all()
{
    for (std::size_t area = 0; area < area_count; ++area) {
        update_canvas(area);
    }
    for (std::size_t area = 0; area < area_count; ++area) {
        update_stats(area);
    }
    // The groups are laid out again now, so that a group whose labels
    // changed width is repainted once, at its new size, rather than once
    // before the layout catches up and again after. A widget whose place
    // has not changed is left where it is.
    for (QGroupBox* group : stats_frames_) {
        group->layout()->activate();
    }
    layout()->activate();
    emit refreshed();
}

void BaccaratApp::update_canvas(std::size_t area_index)
{
    canvas_areas_[area_index].canvas->update_canvas();
}

void BaccaratApp::update_stats(std::size_t area_index)
{
    const MissCounts area_counts = shape_counts(results_, area_index);
    for (std::size_t s = 0; s < catalogue_size; ++s) {
        stat_labels_[area_index][s]->setText(label_text(counts_[s].shape, area_counts[s]));
    }
}

// One of the window's operations, as the footer's handler, though it reads
// nothing of the window.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void BaccaratApp::open_website()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(maker_address)));
}

} // namespace quorvane
