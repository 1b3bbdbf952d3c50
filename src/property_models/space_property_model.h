#pragma once

// The properties of the selected spaces: their common name, number, colour,
// type and position within the parent space, and five actions: 0 "Enable
// space edits" (the space-editing mode), 1 "Delete", 2 "Edit effect
// order..." (one space with fixtures), 3 the pixel-grid editor's action and
// 4 the "Tag Scenes..." launcher (shown for spaces with scenes while the Tags
// feature is on). The project space is treated apart: alone it offers no
// colour, type or position, a colour written to a selection never reaches
// it, and it is never deleted. The model never changes its own summary in a
// setter: a refused edit leaves the panel reading the old value back.

#include "appengine/services/gui_feature_listener.h"
#include "model/core/space_type.h"
#include "pellin_core/id_set.h"
#include "property_models/common_value.h"
#include "property_models/property_edit_services.h"
#include "property_models/vesko_property_model.h"

#include <QString>

#include <cstdint>

class QAction;
class SpaceCommandHost;
class StateAction;
class VeskoStateMachine;

class SpacePropertyModel : public VeskoPropertyModel, public GuiFeatureListener
{
    Q_OBJECT

public:
    enum Property : unsigned { Name = 0, Number = 1, Colour = 2, Type = 3, X = 4, Y = 5 };
    enum ActionIndex : int {
        SpaceEditsAction = 0,
        DeleteAction = 1,
        EffectOrderAction = 2,
        PixelGridAction = 3,
        TagScenesAction = 4,
    };

    // What the model reaches of the layers above it; each may be null.
    struct Hooks
    {
        // Deleting spaces goes through it.
        SpaceCommandHost* spaces = nullptr;
        // The pixel-grid editor's action and the "Tag Scenes..." launcher; not owned.
        QAction* editPixelGrid = nullptr;
        QAction* tagScenes = nullptr;
    };

    // What the selected spaces share.
    struct Summary
    {
        CommonValue<QString> name;
        CommonValue<bool> defaultName;
        CommonValue<unsigned> number;
        // 0xAARRGGBB; the project space takes no part.
        CommonValue<unsigned> colour;
        CommonValue<SpaceType> type;
        CommonValue<double> x;
        CommonValue<double> y;
        CommonValue<unsigned> parent;
        bool hasFixtures = false;
        bool hasScenes = false;
    };

    // The program's features say whether tags are shown; the modes are those
    // the model's actions enter.
    SpacePropertyModel(const PropertyEditServices& services, GuiFeaturesManager& features, VeskoStateMachine& modes,
                       QObject* parent = nullptr);
    ~SpacePropertyModel() override;

    void setHooks(const Hooks& hooks);

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons() override;

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    // After commits that touched spaces, scenes or fixture instances.
    void onSpacesChanged();
    void onScenesChanged() { onSpacesChanged(); }
    void onFixtureInstancesChanged() { onSpacesChanged(); }
    void refreshSelection() override { onSpacesChanged(); }
    void onWatchedFeaturesChanged() override { updateActions(); }

    // The spaces of the id set, committed; absent ids are passed over.
    static Summary summarise(const Pellin::Bitvector& spaces);
    const Summary& summary() const { return m_summary; }
    bool anySelected() const { return m_anySelected; }
    bool onlyProjectSpace() const { return m_onlyProjectSpace; }

private:
    void createActions(VeskoStateMachine& modes);
    void refresh();
    void updateActions();
    void deleteSpaces();
    const Pellin::Bitvector& selectedSpaces() const;
    bool setName(const QString& text);
    bool setNumber(unsigned number);
    bool setColour(const QVariant& value);
    bool setType(const QVariant& value);
    bool setPosition(const QVariant& value, bool horizontal);

    PropertyEditServices m_services;
    Summary m_summary;
    bool m_anySelected = false;
    bool m_onlyProjectSpace = false;
    Pellin::Bitvector m_spaces;
    Hooks m_hooks;
    StateAction* m_spaceEdits = nullptr;
    QAction* m_delete = nullptr;
    StateAction* m_effectOrder = nullptr;
};
