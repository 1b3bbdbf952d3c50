#include "editors/vesko_preset_library_sort_filter_model.h"

#include "editors/vesko_preset_library.h"
#include "editors/vesko_preset_library_model.h"
#include "model/programming/timeline_el.h"
#include "operations/space_operations.h"
#include "programming/presets/preset_tag_model.h"

namespace {

unsigned int elementType(const QModelIndex& index)
{
    return index.data(PresetTemplates::LibraryModel::ElementTypeRole).toUInt();
}

constexpr unsigned int SceneType = TimelineElScene;
constexpr unsigned int MediaType = TimelineElMedia;

} // namespace

VeskoPresetLibrarySortFilterModel::VeskoPresetLibrarySortFilterModel(VeskoPresetLibrary* library, QObject* parent)
    : PresetTemplates::LibrarySortFilterModel(parent)
    , m_library(library)
{
}

VeskoPresetLibrarySortFilterModel::~VeskoPresetLibrarySortFilterModel() = default;

void VeskoPresetLibrarySortFilterModel::setKinds(int kinds)
{
    if (kinds == m_kinds)
        return;
    m_kinds = kinds;
    invalidateFilter();
}

void VeskoPresetLibrarySortFilterModel::setSpaceId(std::int32_t spaceId)
{
    if (spaceId == m_spaceId)
        return;
    m_spaceId = spaceId;
    invalidateFilter();
}

void VeskoPresetLibrarySortFilterModel::setSelectionSpace(const SelectionSpace& space)
{
    if (space == m_selectionSpace)
        return;
    m_selectionSpace = space;
    invalidateFilter();
}

bool VeskoPresetLibrarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const unsigned int type = elementType(row);
    if (type == MediaType)
        return (m_kinds & Media) != 0 && LibrarySortFilterModel::filterAcceptsRow(sourceRow, sourceParent);
    if (type == SceneType)
        return acceptsScene(row);
    return (m_kinds & Effects) != 0 && LibrarySortFilterModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool VeskoPresetLibrarySortFilterModel::acceptsScene(const QModelIndex& row) const
{
    using State = SelectionSpace::State;
    if ((m_kinds & StaticScenes) == 0 || m_spaceId < 0 || m_selectionSpace.state() == State::Mixed
        || (m_selectionSpace.state() == State::Space && m_selectionSpace.spaceId() < 0))
        return false;
    const std::int32_t sceneSpace =
        m_library->getSpaceId(std::uint16_t(row.data(PresetTemplates::LibraryModel::IdRole).toInt()));
    if (sceneSpace < 0)
        return false;
    const auto scene = std::uint32_t(sceneSpace);
    const auto edited = std::uint32_t(m_spaceId);
    if (!TarnelOperations::isSpaceWithin(edited, scene, false) && !TarnelOperations::isSpaceWithin(scene, edited, false))
        return false;
    if (m_selectionSpace.state() == State::None)
        return true;
    return TarnelOperations::isSpaceWithin(scene, std::uint32_t(m_selectionSpace.spaceId()), false);
}

bool VeskoPresetLibrarySortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const bool leftScene = elementType(left) == SceneType;
    const bool rightScene = elementType(right) == SceneType;
    if (leftScene && rightScene) {
        for (const int role : {int(VeskoPresetLibraryModel::SpaceSortOrderRole), int(VeskoPresetLibraryModel::SpaceIdRole)}) {
            const unsigned int a = left.data(role).toUInt();
            const unsigned int b = right.data(role).toUInt();
            if (a != b)
                return a < b;
        }
        return LibrarySortFilterModel::lessThan(left, right);
    }
    if (leftScene != rightScene)
        return rightScene;
    return LibrarySortFilterModel::lessThan(left, right);
}
