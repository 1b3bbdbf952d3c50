#pragma once

// The properties of the selected scenes, or, while the scene editor has a
// scene open, of that one scene: kind, name, number, space and position,
// the fade time of static, dynamic and off scenes (milliseconds), the length
// of timeline scenes, and two switches the panel does not show (visible,
// recordable). A selection holding an Off scene is read-only. Every edit is
// one undo command over the summarised scenes; a refused edit leaves the
// panel reading the old value back. The actions: 0 "Delete", 1 "Edit...",
// 2 the "Tag Scenes..." launcher (shown while the project's Tags feature is
// on and the selection can be tagged), 3 "Crop to content" (a timeline whose
// last element ends before its length). Delete takes the Delete and
// Backspace keys except while the scene editor has a scene open: the
// editor's own Delete (of its elements) has them then.

#include "appengine/services/gui_feature_listener.h"
#include "pellin_core/id_set.h"
#include "property_models/common_value.h"
#include "property_models/property_edit_services.h"
#include "property_models/vesko_property_model.h"

#include <QSize>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;

class ScenePropertyModel : public VeskoPropertyModel, public GuiFeatureListener
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Kind = 0,
        Name = 1,
        Number = 2,
        Space = 3,
        X = 4,
        Y = 5,
        FadeTime = 6,
        Duration = 7,
        SceneVisible = 8,
        Recordable = 9,
        PlanSize = 10,
    };
    enum ActionIndex : int {
        DeleteAction = 0,
        EditAction = 1,
        TagAction = 2,
        CropAction = 3,
    };
    static constexpr std::size_t SceneCapacity = 500;

    // What the model reaches of the scene editor and the helper launcher,
    // which live above it.
    struct Hooks
    {
        // The scene open in the scene editor, -1 for none.
        std::function<int()> openScene;
        // Opens the scene in the scene editor.
        std::function<void(std::uint32_t)> editScene;
        // The "Tag Scenes..." launcher; not owned, may be null.
        QAction* tagScenes = nullptr;
    };

    // The program's features say whether tags are shown.
    ScenePropertyModel(const PropertyEditServices& services, GuiFeaturesManager& features, QObject* parent = nullptr);
    ~ScenePropertyModel() override;

    void setHooks(Hooks hooks);

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    bool offsetValue(unsigned propertyId, const QVariant& offset) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons() override;

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    // After a commit touching scenes, static scenes or timelines: refresh
    // when a scene is selected or open in the editor.
    void refreshSelection() override;
    // Reads the scenes again (the selection or the editor's scene changed).
    void refresh();

    // Project activation: the plan's size (later layout edits are not
    // followed) and the selected scenes again.
    void reload();

    // The scenes shown; 500 bits.
    const Pellin::Bitvector& scenes() const { return m_scenes; }
    // Only timeline scenes among the shown ones (off scenes aside).
    bool onlyTimelineScenes() const;

    void onWatchedFeaturesChanged() override;

private:
    using Milliseconds = std::chrono::milliseconds;

    struct Merged;

    void createActions();
    void updateActions();
    bool editorHasScene() const;
    // The scenes shown: the editor's open one, else the selection.
    void chooseScenes();
    Merged mergeScenes() const;
    static void mergeContent(std::uint8_t type, std::uint32_t content, Merged& merged);
    // The merged values stored, each change told to the panel.
    void storeMerged(const Merged& merged);
    // The contents stored; the fields a change of them shows or hides.
    std::vector<unsigned> storeContents(const Merged& merged);
    bool setName(const QString& text);
    bool setNumber(unsigned number);
    bool setFadeTime(const QVariant& value);
    bool setDuration(const QVariant& value);
    void deleteScenes();
    void editScene();
    void cropToContent();

    PropertyEditServices m_services;
    Hooks m_hooks;
    CommonValue<std::uint8_t> m_kind;
    bool m_hasOff = false;
    CommonValue<QString> m_name;
    CommonValue<bool> m_defaultName;
    CommonValue<unsigned> m_number;
    CommonValue<bool> m_visible;
    CommonValue<unsigned> m_space;
    CommonValue<double> m_x;
    CommonValue<double> m_y;
    CommonValue<Milliseconds> m_fadeTime;
    CommonValue<Milliseconds> m_duration;
    bool m_cropPossible = false;
    CommonValue<bool> m_recordable;
    QSize m_planSize{-1, -1};
    Pellin::Bitvector m_scenes{SceneCapacity};
    Pellin::Bitvector m_staticScenes{SceneCapacity};
    Pellin::Bitvector m_dynamicTimelines{SceneCapacity};
    Pellin::Bitvector m_timelines{SceneCapacity};
    QAction* m_delete = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_crop = nullptr;
};
