/*
 * Owns the tagging cache and the two models that read it, and picks the space the scene list
 * starts with. The application's selection is read once for that, in the constructor. Later
 * changes in the scene source are turned into a set of ids and passed to the cache, so its display
 * data follows the project.
 */
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"

#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "helpers/scene_tagging/scene_tagging_model.h"
#include "model/core/project_arrays.h"
#include "model/programming/scene.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"
#include "models/tagging_tag_set_model.h"
#include "pellin_core/id_set.h"

#include <QAbstractItemModel>

#include <optional>

namespace {

constexpr std::size_t SceneCapacity = 500;

} // namespace

SceneTaggingHelperEngine::SceneTaggingHelperEngine(int context, const SceneTaggingServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_cache(std::make_unique<Tagging::DisplayDataCache>(ProjectArrays::Scene))
    , m_model(std::make_unique<SceneTaggingModel>(*m_cache, services.scenes))
    , m_tagSets(std::make_unique<Tagging::TagSetModel>(m_cache.get(), services.tags))
{
    // Comes after the models are made, as the space narrows the scene list that hasScenes counts.
    m_model->setSpace(startingSpace(context));
    if (services.scenes)
        connect(services.scenes, &QAbstractItemModel::dataChanged, this, &SceneTaggingHelperEngine::onScenesChanged);
}

// The models go before the cache they read.
SceneTaggingHelperEngine::~SceneTaggingHelperEngine()
{
    m_tagSets.reset();
    m_model.reset();
}

// Selected scenes decide first: if they all lie in space 2 the result is 2, but with one in space
// 2 and another in 5 it is -1. Without selected scenes, a single selected space is taken when the
// context allows it.
std::int64_t SceneTaggingHelperEngine::startingSpace(int context) const
{
    VeskoSelectionManager& selection = m_services.selection;
    const Pellin::Bitvector& scenes = selection.selection(ProjectArrays::Scene);
    if ((context == ProjectArrays::Scene || context == -1) && scenes.any()) {
        std::optional<std::uint32_t> common;
        for (auto id = scenes.find_first(); id != Pellin::Bitvector::npos; id = scenes.find_next(id)) {
            const auto scene = Archive::findObject<Scene>(std::uint32_t(id));
            // A scene that cannot be found counts as having no space, the same as one whose space
            // id is 0xFFFFFFFF.
            const std::uint32_t space = scene ? scene->getLocation().spaceId : 0xFFFFFFFFu;
            if (common && *common != space)
                return -1;
            common = space;
        }
        return common && *common != 0xFFFFFFFFu ? std::int64_t(*common) : -1;
    }
    const Pellin::Bitvector& spaces = selection.selection(ProjectArrays::Space);
    if ((context == ProjectArrays::Space || context == -1) && spaces.count() == 1)
        return std::int64_t(spaces.find_first());
    return -1;
}

bool SceneTaggingHelperEngine::hasScenes() const
{
    return m_model->listModel()->rowCount() > 0;
}

bool SceneTaggingHelperEngine::isAvailable() const
{
    return hasScenes() && m_tagSets->model()->rowCount() > 0;
}

void SceneTaggingHelperEngine::onScenesChanged(const QModelIndex& first, const QModelIndex& last)
{
    // Child rows are ignored: the ids are read from top-level rows below.
    if (first.parent().isValid())
        return;
    Pellin::Bitvector changed(SceneCapacity);
    for (int row = first.row(); row <= last.row(); ++row) {
        bool ok = false;
        const unsigned id = m_services.scenes->index(row, 0).data(SceneTaggingModel::IdRole).toUInt(&ok);
        // The bit set has SceneCapacity bits, so ids from 500 up must not reach set().
        if (ok && id < SceneCapacity)
            changed.set(id);
    }
    m_cache->update(changed);
}
