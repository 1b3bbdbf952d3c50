/*
 * Turns the chosen spaces into one set of scene ids, m_scenes, and tests each source row against
 * it. The set is a snapshot taken from the usage tracker when a setter runs, so later changes in
 * usage count only after the setter is called again.
 */
#include "models/scene_filter_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/scene.h"
#include "pellin_widgets/models/archive_object_model.h"

SceneFilterModel::SceneFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

SceneFilterModel::~SceneFilterModel() = default;

void SceneFilterModel::setFilterKey(int spaceId)
{
    if (spaceId == -1) {
        if (m_scenes.none())
            return;
        m_scenes.reset();
        invalidateFilter();
        return;
    }
    Pellin::Bitvector spaces(SpaceCapacity);
    // An id outside 0 to 29, other than -1, leaves the set empty, which ends in showing every
    // scene, not none.
    if (spaceId >= 0 && std::size_t(spaceId) < SpaceCapacity)
        spaces.set(std::size_t(spaceId));
    setFilterSpaces(spaces);
}

void SceneFilterModel::setFilterSpaces(const Pellin::Bitvector& spaces)
{
    m_scenes.reset();
    for (std::size_t space = spaces.find_first(); space != Pellin::Bitvector::npos; space = spaces.find_next(space)) {
        Pellin::Bitvector scenes = UsageTracker::getSpaceSceneBits(std::uint32_t(space));
        if (scenes.none())
            continue;
        // A set of another size is fitted to the scene array's.
        scenes.resize(SceneCapacity);
        m_scenes |= scenes;
    }
    invalidateFilter();
}

void SceneFilterModel::setIncludeOffScene(bool include)
{
    if (include == m_includeOff)
        return;
    m_includeOff = include;
    invalidateFilter();
}

bool SceneFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    bool ok = false;
    const unsigned id = source->index(sourceRow, 0, sourceParent).data(ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
    if (!ok)
        return false;
    // An empty set means no restriction. The range test comes first so that test() is never asked
    // about an id of 500 or more.
    if (m_scenes.any() && (id >= SceneCapacity || !m_scenes.test(id)))
        return false;
    if (m_includeOff)
        return true;
    // A row whose scene cannot be found is kept; only a scene known to be of type Off is hidden.
    const auto scene = Archive::findObject<Scene>(id);
    return !scene || scene->getType() != Scene::Off;
}
