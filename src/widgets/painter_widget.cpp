#include "widgets/painter_widget.h"

#include "appengine/services/vesko_state_change_event.h"
#include "pellin_widgets/state_action.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

PainterWidget::PainterWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("painterPanel"));
    setMinimumSize(240, 160);
    auto* layout = new QVBoxLayout(this);
    m_spacePainterButton = new QToolButton(this);
    m_spacePainterButton->setObjectName(QStringLiteral("spacePainterButton"));
    m_spacePainterButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_spacePainterButton->setVisible(false);
    layout->addWidget(m_spacePainterButton, 0, Qt::AlignLeft);
    m_stationModels = new QListView(this);
    m_stationModels->setObjectName(QStringLiteral("stationModelList"));
    m_stationModels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_stationModels->setVisible(false);
    layout->addWidget(m_stationModels);
}

PainterWidget::~PainterWidget() = default;

void PainterWidget::onProjectShown()
{
}

void PainterWidget::setSpacePainterState(QAbstractState* spacePainter)
{
    delete m_spacePainterAction;
    m_spacePainterAction = new StateAction(spacePainter, this);
    m_spacePainterAction->setObjectName(QStringLiteral("spacePainterAction"));
    m_spacePainterAction->setEventTypes(VeskoStateChangeEvent<ActivateSpacePainterName>::type(),
                                        VeskoStateChangeEvent<DeactivateSpacePainterName>::type());
    setActionText(m_spacePainterAction, tr("Space"), tr("Define spaces on the canvas"));
    m_spacePainterAction->setIcon(Icons::loadIcon(QStringLiteral("spaces")));
    m_spacePainterButton->setDefaultAction(m_spacePainterAction);
    m_spacePainterButton->setVisible(spacePainter != nullptr);
}

void PainterWidget::setStationModels(QAbstractItemModel* models, std::function<void(const QUuid&)> choose)
{
    m_stationModels->setModel(models);
    m_stationModels->setVisible(models != nullptr);
    disconnect(m_stationModels, &QListView::clicked, this, nullptr);
    connect(m_stationModels, &QListView::clicked, this, [choose = std::move(choose)](const QModelIndex& index) {
        const QUuid key = index.data(Qt::UserRole + 1).toUuid();
        if (choose && !key.isNull())
            choose(key);
    });
}
