#include "helpers/selected_fixture_models_view.h"

#include "helpers/selected_fixture_model_delegate.h"
#include "helpers/selected_fixture_model_proxy_model.h"
#include "models/fixture_model_helper_model.h"
#include "style/vesko_subtitle_label.h"

#include <QEvent>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

SelectedFixtureModelsView::SelectedFixtureModelsView(const FixtureModelPageServices& services, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("selectedFixtureModelsView"));
    m_proxy = new SelectedFixtureModelProxyModel(this);
    m_proxy->setSourceModel(&m_services.selection);
    m_proxy->sort(0, Qt::AscendingOrder);

    m_delegate = new SelectedFixtureModelDelegate(m_services.selection, this);
    m_list = new QListView;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_proxy);
    m_list->setItemDelegate(m_delegate);

    m_empty = new QWidget;
    m_emptyLabel = new VeskoSubtitleLabel(m_empty);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->addWidget(m_emptyLabel);
    emptyLayout->addStretch(1);

    m_stack = new QStackedWidget;
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &SelectedFixtureModelsView::updateCurrentWidget);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &SelectedFixtureModelsView::updateCurrentWidget);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &SelectedFixtureModelsView::updateCurrentWidget);
    updateCurrentWidget();
    retranslate();
}

void SelectedFixtureModelsView::retranslate()
{
    m_emptyLabel->setText(tr("There are no fixture types selected."));
    m_list->setAccessibleName(tr("Selected fixture types"));
}

void SelectedFixtureModelsView::updateCurrentWidget()
{
    m_stack->setCurrentIndex(m_proxy->rowCount() > 0 ? 1 : 0);
}

bool SelectedFixtureModelsView::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_delegate->reloadIcons();
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}
