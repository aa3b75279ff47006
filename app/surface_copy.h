#pragma once

#include <QImage>

class QPainter;
class QWidget;

namespace quorvane {

// Copies of what a widget painted on its window's surface, for a widget that
// often paints the same pixels again: copying pixels back costs far less
// than drawing text.
//
// Copies are taken and drawn back only where the widget's painter paints
// the window's own surface pixel for pixel, at a whole-pixel position. When
// the widget is grabbed or printed, or on a scaled screen, it paints afresh.

// The pixels that `widget`, painted whole, left on its window's surface, or
// a null image where they cannot be copied.
QImage copy_painted(QPainter& painter, const QWidget& widget);

// Draws `copy` over the whole of `widget` if it is a copy that fits where
// the painter paints now; returns false, having drawn nothing, otherwise.
bool draw_copy(QPainter& painter, const QWidget& widget, const QImage& copy);

} // namespace quorvane
