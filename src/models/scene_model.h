#pragma once

// The project's scenes for the browser and the scene pickers: each scene's
// name, the display data of its space, whether the plan's pointer is over
// it, and its live state while the project plays. A name typed into the
// list becomes one undoable rename.

#include "pellin_widgets/models/archive_object_model.h"
#include "playback/scene_state.h"

#include <functional>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class ItemUnderMouse;
class Scene;
class SpaceMetaData;
class UndoFramework;

class SceneModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    enum Role {
        SpaceDepthRole = 258,
        SpaceAncestorColoursRole = 259,
        SpaceColourRole = 260,
        SpaceOrderRole = 261,
        OffSceneRole = 262,
        UserNumberRole = 263,
        StateRole = 264,
        HoveredRole = 265,
        ArrayIdRole = 266,
    };
    // The live state of a scene id; the application hands its scene-state
    // monitor's reading.
    using StateSource = std::function<PlaybackAPI::SceneState(std::uint32_t sceneId)>;

    SceneModel(SpaceMetaData& spaces, ItemUnderMouse& itemUnderMouse, UndoFramework& undo, QObject* parent = nullptr);
    ~SceneModel() override;

    void setStateSource(StateSource source) { m_state = std::move(source); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A new name for the edit role: one "Set scene name" command, pushed
    // only when the name differs; true when it was pushed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);
    void emitSpaceColoursChanged();
    void emitOrderChanged();
    // One scene's live state changed: its row alone, that role alone.
    void onSceneStateChanged(int sceneId);

private:
    SpaceMetaData& m_spaces;
    ItemUnderMouse& m_itemUnderMouse;
    UndoFramework& m_undo;
    StateSource m_state;
};
