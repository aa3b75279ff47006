/*
 * Gives the window and its controls the texts that screen readers announce. One call walks a
 * window that is already built: buttons are looked up by object name, while scroll bars, groups,
 * count labels and the footer come from the window's accessors. Those pointers are used directly,
 * so the widgets must exist before the call.
 */
#include "app/screen_reader_text.h"

#include "app/baccarat_app.h"
#include "app/link_label.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace quorvane {

namespace {

void describe(QWidget& widget, const QString& name, const QString& description)
{
    widget.setAccessibleName(name);
    widget.setAccessibleDescription(description);
}

// A shape as a listener hears it: "BPB" reads 庄闲庄.
QString spoken_shape(std::string_view shape)
{
    QString spoken;
    for (const char c : shape) {
        // Everything but 'B' is read as 闲, so a shape should hold only B and P.
        spoken += c == 'B' ? QStringLiteral("庄") : QStringLiteral("闲");
    }
    return spoken;
}

} // namespace

void describe_for_screen_readers(BaccaratApp& window)
{
    window.setAccessibleDescription(
        QStringLiteral("记录每局百家乐的胜方，分三个区域显示珠盘路和八种形态的遗漏列数"));

    struct ButtonText {
        const char* object_name;
        QString name;
        QString description;
    };
    const ButtonText buttons[] = {
        {"banker_button", QStringLiteral("庄"),
         QStringLiteral("记入一局庄赢，在三个区域的珠盘路上添一颗红珠")},
        {"player_button", QStringLiteral("闲"),
         QStringLiteral("记入一局闲赢，在三个区域的珠盘路上添一颗蓝珠")},
        {"undo_button", QStringLiteral("回退"),
         QStringLiteral("撤回最近记入的一局；没有结果时不做任何事")},
        {"clear_button", QStringLiteral("清空"),
         QStringLiteral("清除全部结果，珠盘路和形态统计回到初始状态")},
    };
    for (const ButtonText& text : buttons) {
        // The object name is the only tie to the button: if none matches, the entry is skipped
        // silently.
        if (auto* button = window.findChild<QPushButton*>(QLatin1String(text.object_name))) {
            describe(*button, text.name, text.description);
        }
    }

    for (std::size_t area = 0; area < area_count; ++area) {
        // Areas are indexed from 0 but announced from 1, so index 0 reads 区域 1.
        const std::size_t number = area + 1;
        describe(*window.canvas_areas()[area].hbar,
                 QStringLiteral("区域 %1 珠盘路滚动条").arg(number),
                 QStringLiteral("左右移动区域 %1 的珠盘路，查看较早的结果").arg(number));
        describe(*window.stats_frames()[area], QStringLiteral("形态统计 (区域 %1)").arg(number),
                 QStringLiteral("区域 %1 中八种三局形态各自距上次出现已过的列数").arg(number));
        // Label s shows catalogue entry s, so one index serves both arrays.
        for (std::size_t s = 0; s < shape_count; ++s) {
            // The label's own text, such as "BBB: 3", stays its name, so that
            // the count is read out as it changes.
            const std::string_view shape = window.counts()[s].shape;
            // The first arg fills %1, the second fills %2 and %3 together: "BPB" in area index 0
            // gives 区域 1 中形态庄闲庄（BPB）.
            window.stat_labels()[area][s]->setAccessibleDescription(
                QStringLiteral("区域 %1 中形态%2（%3）距上次出现已过的列数")
                    .arg(number)
                    .arg(spoken_shape(shape), QLatin1String(QByteArrayView(shape))));
        }
    }

    describe(*window.link_label(), QStringLiteral("VANTOLIX 网站链接"),
             QStringLiteral("按下即在默认浏览器中打开制作方 VANTOLIX 的网站 %1")
                 .arg(QLatin1String(maker_address)));
}

} // namespace quorvane
