/*
 * Shows the library's types under manufacturer 0 as a list of checkable rows. The data passes from
 * the library model through a proxy given the allowed classes and then through one tied to the
 * shared selection, so an index must be mapped through both to reach the list.
 */
#include "helpers/generic_fixture_models_view.h"

#include "fixture_library/fixture_library_model.h"
#include "helpers/checkable_fixture_model_item_delegate.h"
#include "models/checkable_fixture_model_proxy_model.h"
#include "models/vesko_fixture_library_proxy_model.h"

#include <QEvent>
#include <QListView>
#include <QVBoxLayout>

GenericFixtureModelsView::GenericFixtureModelsView(const FixtureModelPageServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("genericFixtureModelsView"));
    m_library = new VeskoFixtureLibraryProxyModel(&m_services.library, m_services.allowedClasses, this);
    m_checkable = new CheckableFixtureModelProxyModel(m_services.selection, this);
    m_checkable->setSourceModel(m_library);
    m_delegate = new CheckableFixtureModelItemDelegate(this);

    m_list = new QListView;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_checkable);
    m_list->setItemDelegate(m_delegate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list was created without a parent; adding it to this widget's layout makes the widget
    // its owner.
    layout->addWidget(m_list);

    // A reset invalidates the old indexes and the list's root with them, so the root is looked up
    // again after each one.
    connect(&m_services.library, &QAbstractItemModel::modelReset, this, &GenericFixtureModelsView::updateRootIndex);
    updateRootIndex();
}

void GenericFixtureModelsView::updateRootIndex()
{
    const QModelIndex generic = m_services.library.getIndexForManuId(0);
    // The inner call maps into the class proxy and the outer one into the checkable proxy, the
    // model the list uses.
    m_list->setRootIndex(m_checkable->mapFromSource(m_library->mapFromSource(generic)));
}

bool GenericFixtureModelsView::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_delegate->reloadIcons();
        return true;
    }
    return QWidget::event(event);
}
