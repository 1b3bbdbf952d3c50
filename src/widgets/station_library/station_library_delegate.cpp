#include "widgets/station_library/station_library_delegate.h"

#include "plan/station_painter.h"
#include "widgets/station_library/station_library_proxy_model.h"

#include <QStyleOptionViewItem>
#include <QUuid>

StationLibraryDelegate::StationLibraryDelegate(const StationPainter& painter, QObject* parent)
    : VeskoItemDelegate(parent), m_painter(painter)
{
    cardTemplate.layout = CardStyle::Medium;
}

StationLibraryDelegate::~StationLibraryDelegate() = default;

void StationLibraryDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    VeskoItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
    const QUuid key = index.data(StationLibraryProxyModel::KeyRole).toUuid();
    if (!key.isNull() && key == m_painter.stationModelKey())
        option->state |= QStyle::State_Selected;
}
