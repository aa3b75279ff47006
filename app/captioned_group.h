#pragma once

#include <QGroupBox>

namespace quorvane {

// A group box whose caption stands centred on its top edge, the edge broken
// around the caption, whatever the style draws for a plain group box.
class CaptionedGroup : public QGroupBox {
public:
    explicit CaptionedGroup(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorvane
