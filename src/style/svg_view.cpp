/*
 * Keeps the picture as a pixmap rendered for the widget's present size and pixel ratio. load and
 * resizeEvent both go through renderPixmap, and paintEvent merely places the result. The SVG is
 * thus rendered anew on each resize instead of a bitmap being stretched.
 */
#include "style/svg_view.h"

#include <QPainter>

#include <cmath>

SvgView::SvgView(QWidget* parent)
    : QWidget(parent)
{
}

QSize SvgView::fittedSize(const QSize& size, const QSize& into)
{
    const double w = size.width();
    const double h = size.height();
    const double W = into.width();
    const double H = into.height();
    if (w < 0 || h < 0 || H <= 0)
        return {-1, -1};
    // The tighter side decides: 200 x 100 into 100 x 100 takes W / w = 0.5 and gives 100 x 50, and
    // 100 x 200 takes H / h and gives 50 x 100. H was checked above because it divides here.
    const double factor = (h > 0 && W / H > w / h) ? H / h : (w > 0 ? W / w : 0.0);
    return {static_cast<int>(std::lround(w * factor)), static_cast<int>(std::lround(h * factor))};
}

void SvgView::load(const QString& fileName)
{
    // A file that fails to load leaves the view empty, not showing the
    // previous picture.
    if (m_renderer.load(fileName))
        renderPixmap();
    else
        m_pixmap = QPixmap();
    updateGeometry();
    update();
}

void SvgView::renderPixmap()
{
    if (!m_renderer.isValid())
        return;
    const double ratio = devicePixelRatioF();
    const QSize fitted = fittedSize(m_renderer.defaultSize(), size());
    const QSize device(static_cast<int>(std::lround(fitted.width() * ratio)),
                       static_cast<int>(std::lround(fitted.height() * ratio)));
    // This also catches the (-1, -1) of a failed fit, as with a widget of no height.
    if (device.width() <= 0 || device.height() <= 0) {
        m_pixmap = QPixmap();
        return;
    }
    m_pixmap = QPixmap(device);
    m_pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the ratio is set. Rendering happens in device pixels;
        // with the ratio set earlier the painter would scale them a second time.
        QPainter painter(&m_pixmap);
        m_renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    m_pixmap.setDevicePixelRatio(ratio);
}

void SvgView::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    const QSizeF logical = QSizeF(m_pixmap.size()) / m_pixmap.devicePixelRatio();
    const QPointF topLeft((width() - logical.width()) / 2.0, (height() - logical.height()) / 2.0);
    QPainter painter(this);
    painter.drawPixmap(QRectF(topLeft, logical), m_pixmap, QRectF(m_pixmap.rect()));
}

void SvgView::resizeEvent(QResizeEvent* event)
{
    renderPixmap();
    QWidget::resizeEvent(event);
}
