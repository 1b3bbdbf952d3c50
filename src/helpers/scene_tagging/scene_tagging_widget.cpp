/*
 * Joins the space box, the scene list and the tag editor to the engine's shared models and cache.
 * A choice in the box sets the model's space, and the model's signal in turn moves the box. A
 * selection in the list is copied into the cache, which the tag editor is also given. The layout
 * must exist before the space is shown and the application's selected scenes are picked, since
 * both steps work on its widgets.
 */
#include "helpers/scene_tagging/scene_tagging_widget.h"

#include "appengine/services/vesko_selection_manager.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_model.h"
#include "helpers/scene_tagging/scene_tagging_space_model.h"
#include "model/core/project_arrays.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"
#include "models/tagging_tag_set_model.h"
#include "pellin_core/id_set.h"
#include "style/tagging_delegate.h"
#include "widgets/tagging_edit_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The colour mark of a scene's space.
constexpr int SpaceColourRole = 260;

} // namespace

SceneTaggingWidget::SceneTaggingWidget(SceneTaggingHelperEngine& engine, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_engine(engine)
{
    createLayout();
    showSpace(m_engine.model().space());
    // Runs after createLayout has connected the selection model, so these first rows reach the
    // cache like a user's own selection.
    selectApplicationScenes();
    retranslate();
}

SceneTaggingWidget::~SceneTaggingWidget() = default;

void SceneTaggingWidget::createLayout()
{
    m_spaceModel = new SceneTaggingSpaceModel(m_engine.services().spaces, this);
    m_spaces = new QComboBox(this);
    m_spaces->setObjectName(QStringLiteral("spaceBox"));
    m_spaces->setModel(m_spaceModel);
    // The activated signal comes from a user's choice alone, so showSpace moving the box does not
    // lead back here.
    connect(m_spaces, &QComboBox::activated, this, [this](int row) {
        const QVariant value = m_spaceModel->index(row, 0).data(SceneTaggingModel::IdRole);
        // The "All" row holds 0xFFFFFFFF. Going through the signed 32-bit type turns it into -1,
        // the model's value for every space; a direct widening would give 4294967295 instead.
        m_engine.model().setSpace(std::int64_t(std::int32_t(value.toUInt())));
    });
    connect(&m_engine.model(), &SceneTaggingModel::spaceChanged, this, &SceneTaggingWidget::showSpace);

    m_scenes = new QListView(this);
    m_scenes->setObjectName(QStringLiteral("sceneView"));
    m_scenes->setModel(m_engine.model().listModel());
    auto* delegate = new TaggingDelegate(m_scenes);
    delegate->subtitleRole = TaggingProxyModel::TagNamesRole;
    delegate->colourRole = SpaceColourRole;
    m_scenes->setItemDelegate(delegate);
    m_scenes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_scenes->setFrameShape(QFrame::NoFrame);
    m_scenes->setMouseTracking(true);
    m_scenes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setModel gives the view a new selection model, so the connection has to follow it.
    connect(m_scenes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SceneTaggingWidget::onSceneSelectionChanged);

    m_instruction = new QLabel(this);
    m_instruction->setWordWrap(true);
    m_tags = new TaggingEditView(m_engine.services().undo, m_engine.services().selection, m_engine.tagSets().model(),
                                 &m_engine.cache(), this);
    m_tags->setObjectName(QStringLiteral("tagEditor"));

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_spaces, 0);
    left->addWidget(m_scenes, 1);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_instruction, 0);
    right->addWidget(m_tags, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spare width is shared one to three between the scene column and the tag column.
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
    setTabOrder(m_scenes, m_tags);
}

void SceneTaggingWidget::retranslate()
{
    m_instruction->setText(tr("Select tags when scenes should be active"));
}

// Moves the box to the row of the given space. Both sides are compared as signed 32-bit values, so
// -1 finds the "All" row. A space that is not listed leaves the box where it was.
void SceneTaggingWidget::showSpace(std::int64_t spaceId)
{
    // The box follows the model here, so its signals are held back.
    const QSignalBlocker blocker(m_spaces);
    for (int row = 0; row < m_spaceModel->rowCount(); ++row)
        if (std::int32_t(m_spaceModel->index(row, 0).data(SceneTaggingModel::IdRole).toUInt()) == std::int32_t(spaceId)) {
            m_spaces->setCurrentIndex(row);
            return;
        }
}

// Carries the application's scene selection into the list. Selected scenes that the space filter
// leaves out have no row and are passed over.
void SceneTaggingWidget::selectApplicationScenes()
{
    const Pellin::Bitvector& wanted = m_engine.services().selection.selection(ProjectArrays::Scene);
    TaggingProxyModel* list = m_engine.model().listModel();
    QModelIndex first;
    QItemSelection rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QModelIndex index = list->index(row, 0);
        const unsigned id = index.data(SceneTaggingModel::IdRole).toUInt();
        if (!Pellin::safeBitvectorTest(wanted, id))
            continue;
        // Collected first and applied in one call, so the selection model reports a single change
        // instead of one for each row.
        rows.select(index, index);
        if (!first.isValid())
            first = index;
    }
    m_scenes->selectionModel()->select(rows, QItemSelectionModel::Select);
    if (first.isValid())
        m_scenes->scrollTo(first);
}

// Brings the cache up to date from the differences alone: rows that stay selected are in neither
// list, and their cache entries are left as they are.
void SceneTaggingWidget::onSceneSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const QModelIndex& index : deselected.indexes())
        m_engine.cache().setObjectSelected(index.data(SceneTaggingModel::IdRole).toInt(), false);
    for (const QModelIndex& index : selected.indexes())
        m_engine.cache().setObjectSelected(index.data(SceneTaggingModel::IdRole).toInt(), true);
}
