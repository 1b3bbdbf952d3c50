#pragma once

// The preset library as a list for the scene editor's template choosers: the
// base's rows and roles, and for the template of a static scene the space
// of that scene with the values the lists draw it by (tree order, colour,
// depth, the colours of the spaces around it). Rows that play no scene, and
// scenes in no space, answer with the space metadata's defaults.

#include "programming/presets/preset_library_model.h"

#include <cstdint>

class SpaceMetaData;
class VeskoPresetLibrary;

class VeskoPresetLibraryModel : public PresetTemplates::LibraryModel
{
    Q_OBJECT

public:
    enum SpaceRole : int {
        SpaceSortOrderRole = Qt::UserRole + 4,
        SpaceIdRole = Qt::UserRole + 5,
        SpaceColourRole = Qt::UserRole + 6,
        SpaceDepthRole = Qt::UserRole + 7,
        AncestorSpaceColoursRole = Qt::UserRole + 8,
    };

    // Both outlive the model.
    VeskoPresetLibraryModel(VeskoPresetLibrary* library, const SpaceMetaData& spaces, QObject* parent = nullptr);
    ~VeskoPresetLibraryModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The space of the scene behind the row's template; -1 when the row is
    // not a static scene's or the scene is gone.
    std::int32_t getSceneSpaceId(const QModelIndex& index) const;

private:
    VeskoPresetLibrary* m_library;
    const SpaceMetaData& m_spaces;
};
