#include "style/top_level_tile_widget.h"

#include "style/card_style.h"
#include "style/shared_painting.h"

#include <QPainter>

TopLevelTileWidget::TopLevelTileWidget(QWidget* parent)
    : QWidget(parent)
{
}

void TopLevelTileWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawInsetRoundedRect(painter, QRectF(0, 0, width(), height()), Qt::NoPen, palette().brush(QPalette::Window),
                         cardRadius());
}
