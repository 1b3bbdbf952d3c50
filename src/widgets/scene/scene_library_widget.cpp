/*
 * Builds a fixed model of three rows, puts the feature filter between it and the view, and gives
 * view and delegate the same painter, so a click in one changes what the other highlights. The
 * rows carry only a kind until retranslate adds their texts.
 */
#include "widgets/scene/scene_library_widget.h"

#include "model/programming/scene.h"
#include "widgets/scene/scene_library_delegate.h"
#include "widgets/scene/scene_library_proxy_model.h"
#include "widgets/scene/scene_library_view.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

SceneLibraryWidget::SceneLibraryWidget(ScenePainter& painter, GuiFeaturesManager& features, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
    setObjectName(QStringLiteral("sceneLibraryWidget"));
    m_model = new QStandardItemModel(this);
    const std::array<std::uint8_t, 3> kinds{Scene::Static, Scene::Dynamic, Scene::Timeline};
    // The order of the kinds is tied to retranslate, which sets texts by index: m_items[1] must
    // stay the dynamic entry.
    for (std::size_t row = 0; row < kinds.size(); ++row) {
        m_items[row] = new QStandardItem();
        m_items[row]->setData(unsigned(kinds[row]), SceneLibraryProxyModel::KindRole);
        // The model owns the item from here on; m_items only borrows it.
        m_model->appendRow(m_items[row]);
    }
    m_proxy = new SceneLibraryProxyModel(features, this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setDynamicSortFilter(true);
    m_view = new SceneLibraryView(painter, this);
    m_view->setItemDelegate(new SceneLibraryDelegate(painter, this));
    m_view->setModel(m_proxy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    retranslate();
}

SceneLibraryWidget::~SceneLibraryWidget() = default;

void SceneLibraryWidget::retranslate()
{
    m_items[0]->setText(tr("Static Scene"));
    m_items[1]->setText(tr("Dynamic Scene"));
    m_items[2]->setText(tr("Timeline"));
}
