/*
 * Adjusts each card's style option before it is painted, adding the selected mark to the row whose
 * key equals the station painter's current model key.
 */
#include "widgets/station_library/station_library_delegate.h"

#include "pellin_widgets/painter_library_view.h"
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
    // The row the keyboard stands on shows it; a row merely clicked does not.
    if (PainterLibraryView::showsKeyboardRow(*option, index))
        option->state |= QStyle::State_HasFocus | QStyle::State_MouseOver;
    else
        option->state &= ~QStyle::State_HasFocus;
    // Both a row without a key and a painter with no model armed give a null key; without the null
    // test such rows would be drawn selected whenever nothing is armed.
    const QUuid key = index.data(StationLibraryProxyModel::KeyRole).toUuid();
    if (!key.isNull() && key == m_painter.stationModelKey())
        option->state |= QStyle::State_Selected;
}
