/*
 * Keeps the full picture beside a copy fitted to the widget and paints the copy. A new picture and
 * a resize both make the copy afresh from the full picture, so repeated resizing does not blur it.
 */
#include "style/image_view.h"

#include "style/vesko_style.h"

#include <QPainter>
#include <QResizeEvent>

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
}

void ImageView::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    rescale(size());
    update();
}

void ImageView::setText(const QString& text)
{
    m_text = text;
    // While a picture is shown the text is not visible, so no repaint is needed.
    if (m_scaledPixmap.isNull())
        update();
}

void ImageView::rescale(const QSize& size)
{
    // A 400 x 200 picture in a 100 x 100 widget becomes 100 x 50 and is drawn at y = 25. An empty
    // size gives a null copy, which paintEvent treats as no picture.
    m_scaledPixmap = m_pixmap.isNull() || size.isEmpty()
                         ? QPixmap()
                         : m_pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ImageView::resizeEvent(QResizeEvent* event)
{
    rescale(event->size());
    QWidget::resizeEvent(event);
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_scaledPixmap.isNull()) {
        painter.drawPixmap((width() - m_scaledPixmap.width()) / 2, (height() - m_scaledPixmap.height()) / 2,
                           m_scaledPixmap);
    } else if (!m_text.isEmpty()) {
        painter.setFont(VeskoStyle::subtitleFont());
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }
}
