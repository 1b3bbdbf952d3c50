/*
 * Turns clicks and drags on rows into calls on the station painter, which holds the armed model;
 * the view itself remembers no choice.
 */
#include "widgets/station_library/station_library_view.h"

#include "plan/station_painter.h"
#include "widgets/station_library/station_library_proxy_model.h"

#include <QUuid>

namespace {

QUuid keyOf(const QModelIndex& index)
{
    return index.isValid() ? index.data(StationLibraryProxyModel::KeyRole).toUuid() : QUuid();
}

} // namespace

StationLibraryView::StationLibraryView(StationPainter& painter, QWidget* parent)
    : PainterLibraryView(parent), m_painter(painter)
{
    setObjectName(QStringLiteral("stationModelList"));
    // A scroll area draws its rows on the viewport, so updating the view itself would not redraw
    // the cards.
    connect(&m_painter, &StationPainter::stationModelKeyChanged, viewport(), qOverload<>(&QWidget::update));
}

StationLibraryView::~StationLibraryView() = default;

void StationLibraryView::itemClicked(const QModelIndex& index)
{
    const QUuid key = keyOf(index);
    // With model A armed, a click on A sets a null key and disarms it, while a click on B arms B
    // in its place.
    if (key == m_painter.stationModelKey())
        m_painter.setStationModelKey(QUuid());
    else
        m_painter.chooseStationModel(key);
}

void StationLibraryView::startDragOf(const QModelIndex& index)
{
    m_painter.startDrag(keyOf(index), this);
}
