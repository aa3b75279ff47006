#pragma once

#include "app/arrangement.h"
#include "record/shape_counts.h"

#include <array>

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quorvane {

class BeadCanvas;
class LinkLabel;

// The maker's website, opened by a press on the footer line.
inline constexpr char maker_address[] = "https://vantolix.com";

// One area's bead road: its drawing surface and the scrollbar linked to it.
struct CanvasArea {
    BeadCanvas* canvas;
    QScrollBar* hbar;
};

// One area's eight count labels, in catalogue order, each showing a text
// such as "BBB: 3".
using CountLabels = std::array<QLabel*, catalogue_size>;

// The program's one window, 800 by 540 and fixed: four buttons that enter,
// take back and clear results; for each of the three areas a bead road with
// its scrollbar and a group of eight miss counts; and a footer line that
// opens the maker's website. It owns the result record, and every change to
// the record ends in update_all, which redraws the roads and relabels the
// counts from the whole record.
//
// In a browser the window follows its screen, the page's element: where the
// page gives it the size of a phone's view, the same widgets are arranged
// for the hand at that size (fit_screen).
class BaccaratApp : public QWidget {
    Q_OBJECT

public:
    explicit BaccaratApp(QWidget* parent = nullptr);

    // The button operations: each changes the record, then refreshes.
    void add_result(Result result);
    void undo_result();
    void clear_results();
    // Takes RECORD as the record, in place of the one the window has, and
    // refreshes: for a record that the program kept from an earlier run.
    void replace_results(const ResultRecord& record);

    // Redraws the three roads, then relabels the three rows of counts, all
    // from the whole record.
    void update_all();
    void update_canvas(std::size_t area_index);
    void update_stats(std::size_t area_index);

    // Hands the maker's address to the desktop's browser launcher.
    void open_website();

    // Arranges the widgets for a screen of SIZE that the window has to
    // itself (arrangement_for) and gives the window its size there
    // (window_size_for); each road then shows its newest column. The hands
    // and everything else the window shows stay as they are.
    void fit_screen(QSize screen);
    Arrangement arrangement() const { return arrangement_; }

    const ResultRecord& results() const { return results_; }
    const std::array<CatalogueEntry, catalogue_size>& counts() const { return counts_; }
    const std::array<CanvasArea, area_count>& canvas_areas() const { return canvas_areas_; }
    const std::array<QGroupBox*, area_count>& stats_frames() const { return stats_frames_; }
    // The count labels, area by area; each area's are children of its group
    // in stats_frames.
    const std::array<CountLabels, area_count>& stat_labels() const { return stat_labels_; }
    LinkLabel* link_label() const { return link_label_; }

signals:
    // At the end of every refresh, once the roads and the counts show the
    // record.
    void refreshed();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The record itself, for a subclass that sets up a long record at once
    // rather than through one refresh per entry; the next refresh shows it.
    ResultRecord& record_to_fill() { return results_; }

private:
    void setup_ui();
    // Lays the widgets out anew; the layouts of the arrangement before go.
    void arrange(Arrangement chosen);
    void arrange_for_the_desktop();
    void arrange_for_the_hand(Arrangement hand);

    ResultRecord results_;
    const std::array<CatalogueEntry, catalogue_size> counts_ = zero_counts();
    std::array<CanvasArea, area_count> canvas_areas_{};
    std::array<QGroupBox*, area_count> stats_frames_{};
    std::array<CountLabels, area_count> stat_labels_{};
    LinkLabel* link_label_ = nullptr;
    // What the arrangements place: the button row and its buttons in the
    // order of their captions, and each area's road block.
    QWidget* buttons_frame_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
    std::array<QWidget*, area_count> canvas_frames_{};
    Arrangement arrangement_ = Arrangement::Desktop;
    bool icon_set_ = false;
    // Set when the window was put in a state that fills the screen, until
    // its next frame has been drawn and it goes back to the normal state.
    bool leave_filling_state_ = false;

    static constexpr Qt::WindowStates filling_states = Qt::WindowMaximized | Qt::WindowFullScreen;
};

} // namespace quorvane
