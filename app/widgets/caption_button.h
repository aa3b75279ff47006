#pragma once

#include <QPushButton>

namespace quorvane {

// A push button whose natural width is its caption plus the style's margins,
// without the minimum width that some styles give every captioned button, so
// that a longer caption makes a wider button.
class CaptionButton : public QPushButton {
    Q_OBJECT

public:
    explicit CaptionButton(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace quorvane
