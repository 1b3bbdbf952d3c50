#include "editors/vesko_preset_library_model.h"

#include "editors/vesko_preset_library.h"
#include "plan/geometry/space_meta_data.h"

#include <QColor>
#include <QList>

VeskoPresetLibraryModel::VeskoPresetLibraryModel(VeskoPresetLibrary* library, const SpaceMetaData& spaces,
                                                 QObject* parent)
    : PresetTemplates::LibraryModel(library, parent)
    , m_library(library)
    , m_spaces(spaces)
{
}

VeskoPresetLibraryModel::~VeskoPresetLibraryModel() = default;

std::int32_t VeskoPresetLibraryModel::getSceneSpaceId(const QModelIndex& index) const
{
    const QVariant id = PresetTemplates::LibraryModel::data(index, IdRole);
    if (!id.isValid())
        return -1;
    return m_library->getSpaceId(std::uint16_t(id.toInt()));
}

QVariant VeskoPresetLibraryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role < SpaceSortOrderRole || role > AncestorSpaceColoursRole)
        return PresetTemplates::LibraryModel::data(index, role);
    const std::int32_t space = getSceneSpaceId(index);
    // -1 is an id the space metadata does not know: it answers its defaults.
    const auto key = static_cast<std::uint32_t>(space);
    switch (role) {
    case SpaceSortOrderRole:
        return static_cast<unsigned int>(m_spaces.sortOrder(key));
    case SpaceIdRole:
        return space < 0 ? QVariant(0) : QVariant(static_cast<unsigned int>(space));
    case SpaceColourRole:
        return m_spaces.colour(key);
    case SpaceDepthRole:
        return static_cast<unsigned int>(m_spaces.depth(key));
    case AncestorSpaceColoursRole:
        return QVariant::fromValue(m_spaces.cachedAncestorColours(key));
    default:
        return QVariant();
    }
}
