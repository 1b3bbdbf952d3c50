/*
 * Joins the source model, a sorting proxy, the card view and its delegate. The view changes the
 * painter's armed model and the delegate reads it back to mark the card, so both must get the same
 * painter.
 */
#include "widgets/station_library/station_library_widget.h"

#include "widgets/station_library/station_library_delegate.h"
#include "widgets/station_library/station_library_proxy_model.h"
#include "widgets/station_library/station_library_view.h"

#include <QVBoxLayout>

StationLibraryWidget::StationLibraryWidget(StationPainter& painter, QAbstractItemModel& models, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stationLibraryWidget"));
    m_proxy = new StationLibraryProxyModel(this);
    m_proxy->setSourceModel(&models);
    m_proxy->setDynamicSortFilter(true);
    // With dynamic sorting on, this one call keeps later rows in order too.
    m_proxy->sort(0, Qt::AscendingOrder);
    m_view = new StationLibraryView(painter, this);
    // A view does not own its delegate, hence the parent.
    m_view->setItemDelegate(new StationLibraryDelegate(painter, this));
    m_view->setModel(m_proxy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

StationLibraryWidget::~StationLibraryWidget() = default;

void StationLibraryWidget::scrollToTop()
{
    m_view->scrollToTop();
}
