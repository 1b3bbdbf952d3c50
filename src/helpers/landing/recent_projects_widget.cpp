#include "helpers/landing/recent_projects_widget.h"

#include "helpers/landing/recent_files_item_delegate.h"
#include "pellin_widgets/app/file_opened_event.h"
#include "pellin_widgets/recent_files_model.h"
#include "pellin_widgets/window_utilities.h"

#include <QCoreApplication>

RecentProjectsWidget::RecentProjectsWidget(RecentFiles* recentFiles, QWidget* parent)
    : ProxyWidget<QListView>(parent)
{
    QListView* list = view();
    list->setObjectName(QStringLiteral("recentFilesList"));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFrameStyle(0);
    list->setAttribute(Qt::WA_MouseTracking);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cards sit on the page's own background.
    list->viewport()->setAutoFillBackground(false);
    auto* model = new RecentFilesModel(recentFiles, this);
    model->setPlaceholderShown(false);
    list->setModel(model);
    list->setItemDelegate(new RecentFilesItemDelegate(list));
    takeTabFocusWhileListing(*list);
    connect(list, &QListView::clicked, this, [](const QModelIndex& index) {
        const QString path = index.data(RecentFilesModel::PathRole).toString();
        // Posted: the file opens after the click has been handled.
        if (!path.isEmpty())
            QCoreApplication::postEvent(QCoreApplication::instance(), new FileOpenedEvent(path));
    });
}

bool RecentProjectsWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return ProxyWidget<QListView>::event(event);
}
