#include "app/surface_copy.h"

#include <cmath>
#include <optional>

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace quorvane {

namespace {

// The window's surface, if the painter paints it pixel for pixel: a raster
// image with no scaling; null anywhere else.
QImage* painted_surface(const QPainter& painter, const QWidget& widget)
{
    QBackingStore* store = widget.backingStore();
    const QPaintEngine* engine = painter.paintEngine();
    if (store == nullptr || engine == nullptr || engine->paintDevice() != store->paintDevice() ||
        store->paintDevice()->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* surface = static_cast<QImage*>(store->paintDevice());
    return surface->devicePixelRatio() == 1.0 ? surface : nullptr;
}

// Where the widget stands on `surface`, if the painter puts it there at a
// whole-pixel position, unscaled and whole.
std::optional<QRect> place_on(const QImage& surface, const QPainter& painter, const QWidget& widget)
{
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate ||
        std::floor(transform.dx()) != transform.dx() ||
        std::floor(transform.dy()) != transform.dy()) {
        return std::nullopt;
    }
    const QRect place = widget.rect().translated(static_cast<int>(transform.dx()),
                                                 static_cast<int>(transform.dy()));
    if (!surface.rect().contains(place)) {
        return std::nullopt;
    }
    return place;
}

} // namespace

QImage copy_painted(QPainter& painter, const QWidget& widget)
{
    const QImage* surface = painted_surface(painter, widget);
    const auto place = surface != nullptr ? place_on(*surface, painter, widget) : std::nullopt;
    return place ? surface->copy(*place) : QImage();
}

bool draw_copy(QPainter& painter, const QWidget& widget, const QImage& copy)
{
    const QImage* surface = painted_surface(painter, widget);
    const auto place = surface != nullptr ? place_on(*surface, painter, widget) : std::nullopt;
    if (!place || copy.isNull() || copy.size() != place->size() ||
        copy.format() != surface->format()) {
        return false;
    }
    painter.drawImage(QPoint(0, 0), copy);
    return true;
}

} // namespace quorvane
