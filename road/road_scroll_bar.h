#pragma once

#include <optional>

#include <QScrollBar>

namespace quorvane {

// A road's horizontal scrollbar. It repaints for a change of its range, page
// or value only when that moves its handle or brings the value to an end or
// away from one, which Qt's own bar does for every change. On a long road
// the handle is as short as it gets and stays at the right end while the
// road grows, so most new columns repaint nothing here.
class RoadScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit RoadScrollBar(QWidget* parent = nullptr);

    // Sets the range 0..maximum, the page and the value together, and
    // repaints once if the bar then looks different: a road that grows
    // by a column at its right end passes through a value short of its
    // new end, which is never shown.
    void show_view(int maximum, int page, int value);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    // A press or release repaints the whole bar: Qt's bar repaints only the
    // part pressed, and a style that draws the handle's edge over the
    // trough (Fusion, in a scroll area) would leave that edge stale.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What a style draws from the range, page and value.
    struct Look {
        QRect handle;
        bool at_minimum{};
        bool at_maximum{};
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look look() const;

    // What the last paint showed; nothing before the first.
    std::optional<Look> painted_look_;
    bool setting_view_ = false;
};

} // namespace quorvane
