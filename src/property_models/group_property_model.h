#pragma once

// The properties of the selected groups: their common name, number, colour
// and space, how many are selected and how many fixtures they hold together
// and in common. Renaming and recolouring act on every selected group as one
// undo step; renumbering needs exactly one. The actions: 0 "Create empty
// group" (in the space the selection lies in), 1 "Delete", 2 "Select
// fixtures" (of any selected group), 3 "Select shared fixtures only". The
// model never changes its own summary in a setter: a refused edit leaves the
// panel reading the old value back, an accepted one comes back through the
// group array's change.

#include "pellin_core/id_set.h"
#include "property_models/common_value.h"
#include "property_models/property_edit_services.h"
#include "property_models/vesko_property_model.h"

#include <QString>

#include <cstdint>

class QAction;

class GroupPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Name = 0,
        Number = 1,
        Colour = 2,
        Space = 3,
        GroupCount = 4,
        FixturesInAnyGroup = 5,
        FixturesInAllGroups = 6,
    };
    enum ActionIndex : int {
        CreateEmptyGroupAction = 0,
        DeleteAction = 1,
        SelectFixturesAction = 2,
        SelectSharedFixturesAction = 3,
        ActionCount = 4,
    };
    static constexpr std::size_t FixtureCapacity = 2000;

    // What the selected groups share.
    struct Summary
    {
        // Display names without number; a group without own name shows "Group %1".
        CommonValue<QString> name;
        CommonValue<bool> defaultName;
        CommonValue<unsigned> number;
        // 0xAARRGGBB.
        CommonValue<unsigned> colour;
        // The space of a space group, -1 for any other group.
        CommonValue<int> space;
        int count = 0;
        // Union and intersection of the groups' fixtures, 2000 bits each.
        Pellin::Bitvector anyFixtures;
        Pellin::Bitvector allFixtures;
    };

    explicit GroupPropertyModel(const PropertyEditServices& services, QObject* parent = nullptr);
    ~GroupPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons() override;

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    // After a commit that touched the group array.
    void onGroupsChanged();
    void refreshSelection() override { onGroupsChanged(); }

    // The groups of the id set, committed; absent ids and other classes are
    // passed over.
    static Summary summarise(const Pellin::Bitvector& groups);
    const Summary& summary() const { return m_summary; }
    // Where "Create empty group" puts the group; -1 for nowhere.
    int newGroupSpace() const { return m_newGroupSpace; }

private:
    void createActions();
    void refresh();
    void updateCreateAction();
    void updateSelectFixturesText();
    void updateSelectActions();
    bool setName(const QString& text);
    bool setNumber(unsigned number);
    bool setColour(const QVariant& value);
    void createEmptyGroup();
    void deleteGroups();
    void selectFixtures(const Pellin::Bitvector& fixtures);
    const Pellin::Bitvector& selectedGroups() const;

    PropertyEditServices m_services;
    Summary m_summary;
    int m_newGroupSpace = -1;
    QAction* m_actions[ActionCount] = {};
};
