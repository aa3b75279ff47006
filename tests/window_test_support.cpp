#include "window_test_support.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>

namespace quorvane::test {

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void enter(BaccaratApp& window, std::string_view codes)
{
    for (const char c : codes) {
        window.add_result(c == 'B' ? Result::Banker : Result::Player);
    }
}

QStringList label_texts(const BaccaratApp& window)
{
    QStringList texts;
    for (const CountLabels& labels : window.stat_labels()) {
        for (const QLabel* label : labels) {
            texts << label->text();
        }
    }
    return texts;
}

std::array<std::size_t, shapes.size()> closed_form_counts(std::string_view codes, std::size_t area)
{
    const std::string_view view = area < codes.size() ? codes.substr(area) : std::string_view{};
    const std::size_t columns = view.size() / 3;
    std::array<std::size_t, shapes.size()> last_column{}; // 0: never
    for (std::size_t j = 1; j <= columns; ++j) {
        const std::string_view shape = view.substr(3 * (j - 1), 3);
        const auto s = static_cast<std::size_t>(std::ranges::find(shapes, shape) - shapes.begin());
        last_column.at(s) = j;
    }
    std::array<std::size_t, shapes.size()> counts{};
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        counts.at(s) = columns - last_column.at(s);
    }
    return counts;
}

BrowserLaunches::BrowserLaunches()
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

BrowserLaunches::~BrowserLaunches()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void BrowserLaunches::open(const QUrl& url)
{
    opened_.append(url);
}

} // namespace quorvane::test
