#pragma once

// What the window tests share: letting the window settle after a change,
// catching the browser launch, entering results, reading the count labels,
// the checks that the window shows every label and count group whole, and
// the miss counts worked out from their closed form.

#include "app/baccarat_app.h"

#include <array>
#include <cstddef>
#include <string_view>

#include <QGroupBox>
#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QUrl>

namespace quorvane::test {

// Lets the window lay out and repaint what the last change asked for.
void settle();

// Enters results through the window's own operation, one per code, 'B' for
// the banker and anything else for the player.
void enter(BaccaratApp& window, std::string_view codes);

// The texts of the twenty-four count labels, area by area, each area's in
// catalogue order.
QStringList label_texts(const BaccaratApp& window);

// The eight shapes in the order of the labels, left to right.
inline constexpr std::array<std::string_view, 8> shapes{"BBB", "BBP", "BPB", "BPP",
                                                        "PPP", "PPB", "PBP", "PBB"};

// Where the group's style puts its caption, in the group's own pixels.
QRect caption_rect(const QGroupBox& group);

// Every label in the window shows its whole text: it is at least as large
// as its text needs and stands inside the window, under each style that Qt
// offers or a desktop sets, with counts of two digits (it enters 33 banker
// results first).
void expect_no_label_clipped(BaccaratApp& window);

// The count group of one area as its style draws it: a frame whole on all
// four sides, with the counts drawn inside it.
void expect_group_frame_whole(BaccaratApp& window, std::size_t area);

// The miss counts of one area's view of the codes (the codes from entry
// `area` on), from their closed form: with G complete columns, a shape
// whose last column is column j (counted from 1) has missed G - j columns,
// and a shape that formed none has missed all G.
std::array<std::size_t, shapes.size()> closed_form_counts(std::string_view codes, std::size_t area);

// Stands in for the desktop's browser launcher from construction to
// destruction: every https address that the program hands over is kept
// here instead.
class BrowserLaunches : public QObject {
    Q_OBJECT

public:
    BrowserLaunches();
    ~BrowserLaunches() override;
    BrowserLaunches(const BrowserLaunches&) = delete;
    BrowserLaunches& operator=(const BrowserLaunches&) = delete;

    const QList<QUrl>& opened() const { return opened_; }

public slots:
    void open(const QUrl& url);

private:
    QList<QUrl> opened_;
};

} // namespace quorvane::test
