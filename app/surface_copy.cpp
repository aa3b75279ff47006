#include "app/surface_copy.h"

#include <cmath>
#include <optional>

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace quorvane {

namespace {

// The window's surface and the widget's place on it, in its pixels, if the
// painter paints that surface pixel for pixel at a whole-pixel position.
struct SurfaceSpot {
    QImage* surface;
    QRect rect;
};

std::optional<SurfaceSpot> surface_spot(QPainter& painter, const QWidget& widget)
{
    QBackingStore* store = widget.backingStore();
    const QPaintEngine* engine = painter.paintEngine();
    if (store == nullptr || engine == nullptr || engine->paintDevice() != store->paintDevice() ||
        store->paintDevice()->devType() != QInternal::Image) {
        return std::nullopt;
    }
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate ||
        std::floor(transform.dx()) != transform.dx() ||
        std::floor(transform.dy()) != transform.dy()) {
        return std::nullopt;
    }
    auto* surface = static_cast<QImage*>(store->paintDevice());
    if (surface->devicePixelRatio() != 1.0) {
        return std::nullopt;
    }
    const QRect rect = widget.rect().translated(static_cast<int>(transform.dx()),
                                                static_cast<int>(transform.dy()));
    if (!surface->rect().contains(rect)) {
        return std::nullopt;
    }
    return SurfaceSpot{surface, rect};
}

} // namespace

QImage copy_painted(QPainter& painter, const QWidget& widget)
{
    const auto spot = surface_spot(painter, widget);
    return spot ? spot->surface->copy(spot->rect) : QImage();
}

bool draw_copy(QPainter& painter, const QWidget& widget, const QImage& copy)
{
    const auto spot = surface_spot(painter, widget);
    if (!spot || copy.isNull() || copy.size() != spot->rect.size() ||
        copy.format() != spot->surface->format()) {
        return false;
    }
    painter.drawImage(QPoint(0, 0), copy);
    return true;
}

} // namespace quorvane
