#include "app/baccarat_app.h"

#include "app/widgets/accessibility.h"
#include "app/widgets/caption_button.h"
#include "app/widgets/link_label.h"
#include "app/widgets/pack_layout.h"
#include "road/bead_canvas.h"

#include <memory>

#include <QBoxLayout>
#include <QDesktopServices>
#include <QDirIterator>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>

namespace quorvane {

namespace {

// On the web the page's own icon stands for the window, whose frame is the
// browser's tab: Qt would show a window icon only in the title bar that the
// page does not draw.
#ifdef Q_OS_WASM
constexpr bool window_has_icon = false;
#else
constexpr bool window_has_icon = true;
#endif

// In a browser the window has the page's screen element to itself, and
// takes the arrangement and the size that the element's size calls for.
// On the desktop it is always the desktop's window.
#ifdef Q_OS_WASM
constexpr bool window_follows_screen = true;
#else
constexpr bool window_follows_screen = false;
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
    resize(desktop_window_size);
    setup_ui();
    setFixedSize(desktop_window_size);
    // A window that cannot change size offers nothing to maximize: its title
    // bar keeps the system menu, minimize and close. On X11 this leaves the
    // maximize function and button out of the Motif hints, on Wayland out of
    // Qt's own title bar, and on Windows out of the frame's buttons. On
    // Windows the fixed-size hint also gives the frame no sizing border, and
    // greys "Size" in the system menu; elsewhere Qt ignores it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    if (window_follows_screen) {
        QScreen* own = screen();
        fit_screen(own->size());
        connect(own, &QScreen::geometryChanged, this,
                [this](const QRect& geometry) { fit_screen(geometry.size()); });
    }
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
    // The button row and the road blocks are plain containers, which draw
    // nothing and which screen readers pass over.
    buttons_frame_ = new QWidget(this);
    const auto add_button = [&](const QString& caption, const char* name,
                                const QString& description, auto action) {
        auto* button = new CaptionButton(caption, buttons_frame_);
        button->setObjectName(QLatin1String(name));
        describe(*button, caption, description);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    buttons_ = {add_button(QStringLiteral("庄"), "banker_button",
                           QStringLiteral("记入一局庄赢，在三个区域的珠盘路上添一颗红珠"),
                           [this] { add_result(Result::Banker); }),
                add_button(QStringLiteral("闲"), "player_button",
                           QStringLiteral("记入一局闲赢，在三个区域的珠盘路上添一颗蓝珠"),
                           [this] { add_result(Result::Player); }),
                add_button(QStringLiteral("回退"), "undo_button",
                           QStringLiteral("撤回最近记入的一局；没有结果时不做任何事"),
                           [this] { undo_result(); }),
                add_button(QStringLiteral("清空"), "clear_button",
                           QStringLiteral("清除全部结果，珠盘路和形态统计回到初始状态"),
                           [this] { clear_results(); })};

    for (std::size_t area = 0; area < area_count; ++area) {
        const std::size_t number = area + 1;
        auto* canvas_frame = new QWidget(this);
        canvas_frames_[area] = canvas_frame;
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
        stats_frames_[area] = stats_frame;
    }

    // The twenty-four count labels, area by area, each area's in catalogue
    // order. Each text, such as "BBB: 3", is what a screen reader reads as
    // the label's name, and QLabel announces each new one.
    const QFont count_font(QStringLiteral("Arial"), 10);
    for (std::size_t area = 0; area < area_count; ++area) {
        QGroupBox* group = stats_frames_[area];
        for (std::size_t s = 0; s < catalogue_size; ++s) {
            const std::string_view shape = counts_[s].shape;
            auto* label = new QLabel(label_text(shape, counts_[s].count), group);
            label->setFont(count_font);
            label->setAccessibleDescription(
                QStringLiteral("区域 %1 中形态%2（%3）距上次出现已过的列数")
                    .arg(area + 1)
                    .arg(spoken_shape(shape),
                         QLatin1String(shape.data(), static_cast<qsizetype>(shape.size()))));
            stat_labels_[area][s] = label;
        }
    }

    link_label_ =
        new LinkLabel(QStringLiteral("VANTOLIX - 百家乐辅助工具，让每一注都精准有据！"), this);
    describe(*link_label_, QStringLiteral("VANTOLIX 网站链接"),
             QStringLiteral("按下即在默认浏览器中打开制作方 VANTOLIX 的网站 %1")
                 .arg(QLatin1String(maker_address)));
    connect(link_label_, &LinkLabel::pressed, this, &BaccaratApp::open_website);
    // The keyboard reaches the footer last, after the buttons.
    setTabOrder(buttons_.back(), link_label_);

    arrange_for_the_desktop();
}

void BaccaratApp::arrange_for_the_desktop()
{
    auto* window_layout = new PackLayout(this);
    window_layout->pack(buttons_frame_, {.side = Side::Top, .fill = Fill::X, .pady = 5});
    auto* buttons_layout = new PackLayout(buttons_frame_);
    for (QPushButton* button : buttons_) {
        button->setMinimumSize(0, 0);
        buttons_layout->pack(
            button, {.side = Side::Left, .fill = Fill::X, .expand = true, .padx = 5, .pady = 5});
    }
    for (std::size_t area = 0; area < area_count; ++area) {
        window_layout->pack(canvas_frames_[area],
                            {.side = Side::Top, .fill = Fill::Both, .expand = true});
        window_layout->pack(stats_frames_[area], {.side = Side::Top, .pady = 10});
    }
    // Each count label is as wide as its text, with 10 pixels clear on its
    // left and right, so that its group widens as the counts gain digits.
    constexpr int count_padding = 10;
    for (std::size_t area = 0; area < area_count; ++area) {
        auto* group_layout = new PackLayout(stats_frames_[area]);
        for (QLabel* label : stat_labels_[area]) {
            group_layout->pack(label, {.side = Side::Left, .padx = count_padding});
        }
    }
    link_label_->setFont(QFont());
    window_layout->pack(link_label_, {.side = Side::Bottom, .pady = 10});
}

void BaccaratApp::arrange_for_the_hand(Arrangement hand)
{
    const bool upright = hand == Arrangement::Portrait;
    // Every button is a target for a finger, all the more the two that are
    // pressed after every hand: guidelines ask 44 to 48 CSS pixels, and the
    // gaps between them keep a finger that misses off the neighbour.
    constexpr int touch_target = 56;
    constexpr int gap = 10;

    auto* buttons_layout =
        new QBoxLayout(upright ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, buttons_frame_);
    buttons_layout->setContentsMargins(gap, gap, gap, gap);
    buttons_layout->setSpacing(gap);
    for (QPushButton* button : buttons_) {
        button->setMinimumSize(touch_target, touch_target);
        buttons_layout->addWidget(button, 1);
    }

    // Each area's eight counts in two rows of four, which a phone's width
    // holds in either direction.
    constexpr int counts_per_row = 4;
    for (std::size_t area = 0; area < area_count; ++area) {
        auto* group_layout = new QGridLayout(stats_frames_[area]);
        group_layout->setContentsMargins(gap, 0, gap, 0);
        group_layout->setHorizontalSpacing(2 * gap);
        group_layout->setVerticalSpacing(0);
        for (std::size_t s = 0; s < catalogue_size; ++s) {
            const auto at = static_cast<int>(s);
            group_layout->addWidget(stat_labels_[area][s], at / counts_per_row,
                                    at % counts_per_row);
        }
    }

    // The footer is the one text that a phone's width may not hold at the
    // toolkit's size (16 CSS pixels in a browser, 384 wide): a little
    // smaller, it fits a view of 340.
    constexpr int footer_pixels = 14;
    QFont footer_font;
    footer_font.setPixelSize(footer_pixels);
    link_label_->setFont(footer_font);

    auto* window_layout = new QGridLayout(this);
    window_layout->setContentsMargins(0, 0, 0, gap / 2);
    window_layout->setSpacing(0);
    constexpr auto areas = static_cast<int>(area_count);
    if (upright) {
        // One column: each road with its counts under it, the roads sharing
        // the spare height, then the buttons and the footer.
        for (int area = 0; area < areas; ++area) {
            const auto i = static_cast<std::size_t>(area);
            window_layout->addWidget(canvas_frames_[i], 2 * area, 0);
            window_layout->setRowStretch(2 * area, 1);
            window_layout->addWidget(stats_frames_[i], 2 * area + 1, 0, Qt::AlignHCenter);
        }
        window_layout->addWidget(buttons_frame_, 2 * areas, 0);
        window_layout->addWidget(link_label_, 2 * areas + 1, 0, Qt::AlignHCenter);
    } else {
        // Three rows, each road beside its counts, the roads sharing the
        // spare width and height; the buttons in a column of their own at
        // the right, and the footer across the bottom.
        window_layout->setHorizontalSpacing(gap);
        for (int area = 0; area < areas; ++area) {
            const auto i = static_cast<std::size_t>(area);
            window_layout->addWidget(canvas_frames_[i], area, 0);
            window_layout->setRowStretch(area, 1);
            window_layout->addWidget(stats_frames_[i], area, 1, Qt::AlignVCenter);
        }
        window_layout->setColumnStretch(0, 1);
        window_layout->addWidget(buttons_frame_, 0, 2, areas, 1, Qt::AlignVCenter);
        window_layout->addWidget(link_label_, areas, 0, 1, 3, Qt::AlignHCenter);
    }
}

void BaccaratApp::arrange(Arrangement chosen)
{
    delete layout();
    delete buttons_frame_->layout();
    for (QGroupBox* group : stats_frames_) {
        delete group->layout();
    }
    if (chosen == Arrangement::Desktop) {
        arrange_for_the_desktop();
    } else {
        arrange_for_the_hand(chosen);
    }
    arrangement_ = chosen;
}

void BaccaratApp::fit_screen(QSize screen)
{
    const Arrangement wanted = arrangement_for(screen);
    const QSize wanted_size = window_size_for(screen);
    if (wanted == arrangement_ && wanted_size == size()) {
        return;
    }
    if (wanted != arrangement_) {
        arrange(wanted);
    }
    setFixedSize(wanted_size);
    // The window's layout places the frames and groups, then theirs their
    // contents, at once rather than when the event loop next runs.
    layout()->activate();
    buttons_frame_->layout()->activate();
    for (QGroupBox* group : stats_frames_) {
        group->layout()->activate();
    }
    for (const CanvasArea& area : canvas_areas_) {
        area.canvas->show_newest_column();
    }
    // Screen readers learn where everything stands now once the event loop
    // has run the shows that new layouts queue for the widgets they take
    // in. Qt's web platform answers each of those by putting the widget's
    // element last, in the layouts' order; the announcement puts every
    // element back in the order in which a screen reader meets them.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible()) {
                announce_places(*this);
            }
        },
        Qt::QueuedConnection);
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

void BaccaratApp::replace_results(const ResultRecord& record)
{
    // Entry by entry into the window's own record, whose revision then moves
    // on past anything the roads have shown.
    results_.clear();
    for (const Result result : record.all()) {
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
