#include "widgets/scene_tagging_panel.h"

#include "appengine/services/vesko_selection_manager.h"
#include "model/core/project_arrays.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"
#include "models/tagging_tag_set_model.h"
#include "pellin_core/gui/interface_scale.h"
#include "widgets/tagging_edit_view.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int SceneIdRole = 257;

} // namespace

SceneTaggingPanel::SceneTaggingPanel(UndoFramework& undo, VeskoSelectionManager& selection,
                                     QAbstractItemModel* tagModel, QAbstractItemModel* sceneModel, QWidget* parent)
    : QWidget(parent)
    , m_undo(undo)
    , m_selection(selection)
    , m_tagModel(tagModel)
    , m_sceneModel(sceneModel)
{
    setObjectName(QStringLiteral("sceneTaggingPanel"));
    // Room for a heading and a line of chips however the splitter was left.
    setMinimumHeight(int(Pellin::dpiScaled(120)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Says what the chips act on: beside the tag simulation's chips of the
    // same tags, a panel without a word looked like a second copy of them.
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("sceneTaggingCaption"));
    m_caption->setWordWrap(true);
    layout->addWidget(m_caption);
    updateCaption(0);
    if (!m_sceneModel)
        return;
    connect(m_sceneModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!topLeft.parent().isValid())
                    updateRows(topLeft.row(), bottomRight.row());
            });
    connect(m_sceneModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    updateRows(first, last);
            });
    connect(m_sceneModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &SceneTaggingPanel::onRowsAboutToBeRemoved);
    connect(m_sceneModel, &QAbstractItemModel::rowsRemoved, this, &SceneTaggingPanel::onRowsRemoved);
    connect(m_sceneModel, &QAbstractItemModel::modelReset, this, [this] {
        if (m_cache)
            build();
    });
}

SceneTaggingPanel::~SceneTaggingPanel()
{
    projectHidden();
}

void SceneTaggingPanel::projectShown()
{
    projectHidden();
    m_projectShown = true;
    if (isVisible())
        build();
}

void SceneTaggingPanel::showEvent(QShowEvent* event)
{
    if (m_projectShown && !m_cache)
        build();
    QWidget::showEvent(event);
}

TaggingEditView* SceneTaggingPanel::view()
{
    if (m_projectShown && !m_cache)
        build();
    return m_view;
}

Tagging::DisplayDataCache* SceneTaggingPanel::cache()
{
    if (m_projectShown && !m_cache)
        build();
    return m_cache.get();
}

void SceneTaggingPanel::build()
{
    // The view first: it holds plain pointers to the model and the cache.
    delete m_view;
    m_view = nullptr;
    m_tagSets.reset();
    m_cache = std::make_unique<Tagging::DisplayDataCache>(ProjectArrays::Scene);
    if (m_tagModel) {
        m_tagSets = std::make_unique<Tagging::TagSetModel>(m_cache.get(), m_tagModel);
        m_view = new TaggingEditView(m_undo, m_selection, m_tagSets->model(), m_cache.get(), this);
        layout()->addWidget(m_view);
        static_cast<QVBoxLayout*>(layout())->setStretchFactor(m_view, 1);
        // Without a tag set there is nothing to tag with and nothing to say.
        QAbstractItemModel* sets = m_tagSets->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(sets, signal, m_view, [this] { updateCaption(m_selectedScenes); });
        connect(sets, &QAbstractItemModel::modelReset, m_view, [this] { updateCaption(m_selectedScenes); });
    }
    syncSelection();
}

void SceneTaggingPanel::projectHidden()
{
    m_projectShown = false;
    // The view first: it holds plain pointers to the model and the cache.
    delete m_view;
    m_view = nullptr;
    m_tagSets.reset();
    m_cache.reset();
    updateCaption(0);
}

void SceneTaggingPanel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
    syncSelection();
}

void SceneTaggingPanel::syncSelection()
{
    if (!m_cache)
        return;
    const Pellin::Bitvector& wanted = m_selection.selection(ProjectArrays::Scene);
    const Pellin::Bitvector& shown = m_cache->selection();
    for (std::size_t id = shown.find_first(); id != Pellin::Bitvector::npos; id = shown.find_next(id))
        if (!Pellin::safeBitvectorTest(wanted, std::uint32_t(id)))
            m_cache->setObjectSelected(std::int32_t(id), false);
    for (std::size_t id = wanted.find_first(); id != Pellin::Bitvector::npos; id = wanted.find_next(id))
        m_cache->setObjectSelected(std::int32_t(id), true);
    updateCaption(int(wanted.count()));
}

void SceneTaggingPanel::updateCaption(int selectedScenes)
{
    m_selectedScenes = selectedScenes;
    m_caption->setVisible(m_tagSets && m_tagSets->model()->rowCount() > 0);
    m_caption->setText(selectedScenes > 0 ? tr("Tags of the selected scenes:")
                                          : tr("Select one or more scenes to tag them here."));
    // Without a scene a press on a chip would tag nothing.
    if (m_view)
        m_view->setEnabled(selectedScenes > 0);
}

void SceneTaggingPanel::updateRows(int first, int last)
{
    if (!m_cache)
        return;
    Pellin::Bitvector changed;
    for (int row = first; row <= last; ++row) {
        bool ok = false;
        const int id = m_sceneModel->index(row, 0).data(SceneIdRole).toInt(&ok);
        if (ok && id >= 0)
            Pellin::safeBitvectorSet(changed, std::uint32_t(id), true);
    }
    m_cache->update(changed);
}

void SceneTaggingPanel::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int row = first; row <= last; ++row) {
        bool ok = false;
        const int id = m_sceneModel->index(row, 0).data(SceneIdRole).toInt(&ok);
        if (ok && id >= 0)
            Pellin::safeBitvectorSet(m_removing, std::uint32_t(id), true);
    }
}

void SceneTaggingPanel::onRowsRemoved()
{
    const Pellin::Bitvector removed = std::exchange(m_removing, Pellin::Bitvector());
    if (!m_cache)
        return;
    for (std::size_t id = removed.find_first(); id != Pellin::Bitvector::npos; id = removed.find_next(id))
        m_cache->setObjectSelected(std::int32_t(id), false);
    m_cache->update(removed);
}
