#pragma once

// The properties of the selected fixtures (array 2) and of their placements
// on the plan (array 4): one value per property, a value only while every
// selected object agrees, and the edits of the context panel turned into
// undo commands over the selection. Name, number, maximum intensity, dimmer
// curve, DALI colour-temperature range and effect order act on the
// fixtures; space, shape, position, size and angle on the instances. It also
// owns the 21 actions on them (delete, remove from the canvas, unpatch,
// clone, combine, grouping, align, distribute, reflect, effect order, RDM
// addresses), which the property panel and the plan's fixture context menu
// show. The model never changes its own copy in a setter: a refused edit
// leaves the panel reading the old value back; after a commit the change
// handlers call refresh.

#include "model/core/dimmer_curve_id.h"
#include "model/core/element_shape.h"
#include "pellin_core/id_set.h"
#include "property_models/common_value.h"
#include "property_models/property_edit_services.h"
#include "property_models/vesko_property_model.h"

#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class GeometryCache;
class QAbstractItemModel;
class QAction;
class SpaceFilterModel;
class VeskoStateMachine;

class FixturePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        GeneralSection = 0,
        PlacementSection = 1,
        AppearanceSection = 2,
        OutputSection = 3,
        DaliSection = 4,
        Type = 5,
        Name = 6,
        Number = 7,
        RdmUids = 8,
        Space = 9,
        MaximumIntensity = 10,
        DimmerCurve = 11,
        MinimumCt = 12,
        MaximumCt = 13,
        Shape = 14,
        X = 15,
        Y = 16,
        Width = 17,
        Height = 18,
        Angle = 19,
        EffectOrder = 20,
        LayoutSize = 21,
    };

    enum ActionIndex : int {
        DeleteAction = 0,
        CloneAction = 1,
        CombineAction = 2,
        CreateGroupAction = 3,
        RemoveFromGroupsAction = 4,
        AlignLeftAction = 5,
        AlignHorizontalCentreAction = 6,
        AlignRightAction = 7,
        AlignTopAction = 8,
        AlignVerticalCentreAction = 9,
        AlignBottomAction = 10,
        AlignWithThisHorizontallyAction = 11,
        AlignWithThisVerticallyAction = 12,
        DistributeHorizontallyAction = 13,
        DistributeVerticallyAction = 14,
        ReflectHorizontallyAction = 15,
        ReflectVerticallyAction = 16,
        RemoveFromCanvasAction = 17,
        EditEffectOrderAction = 18,
        UnpatchAction = 19,
        EditRdmUidsAction = 20,
        ActionCount = 21,
    };

    // What the selected fixtures share.
    struct FixtureSummary
    {
        CommonValue<QString> type;
        CommonValue<int> modelClass;
        CommonValue<QString> name;
        CommonValue<bool> defaultName;
        CommonValue<unsigned int> number;
        CommonValue<std::vector<std::uint64_t>> rdmUids;
        CommonValue<int> space;
        CommonValue<unsigned int> maxIntensity;
        CommonValue<DimmerCurveId> dimmerCurve;
        CommonValue<unsigned int> minCt;
        CommonValue<unsigned int> maxCt;
        CommonValue<unsigned int> effectOrder;
        CommonValue<bool> hasSpace;
        // Every fixture has a space and all its instances are selected.
        bool locationEditable = true;
        // Every fixture has an instance.
        bool allPlaced = true;
    };

    // What the selected instances share.
    struct InstanceSummary
    {
        CommonValue<ElementShape> shape;
        CommonValue<double> x;
        CommonValue<double> y;
        CommonValue<unsigned short> width;
        CommonValue<unsigned short> height;
        CommonValue<unsigned short> angle;
        // Spanned by the instances' positions: left, top, width, height.
        QRectF bounds;
    };

    // The services of the layers above the models, set by the application
    // engine once they exist; each may stay empty (a test), and the model
    // then does without it.
    struct Hooks
    {
        // The order the effect-order editor shows for a fixture while it is
        // active; -1 for none.
        std::function<std::int32_t(std::uint32_t)> editorOrder;
        // While the effect-order editor is active, an order set here is
        // the editor's (one of its steps), not a project edit.
        std::function<void(std::int32_t)> setEditorOrder;
        // Starts the fixture painter's cloning of an instance.
        std::function<void(std::uint32_t)> startCloning;
        // Runs the RDM address editor of a fixture modally.
        std::function<void(std::uint32_t)> editRdmUids;
    };

    // The modes the fixture order editor is entered and left by.
    FixturePropertyModel(const PropertyEditServices& services, VeskoStateMachine& modes, GeometryCache& geometry,
                         QObject* parent = nullptr);
    ~FixturePropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    bool offsetValue(unsigned propertyId, const QVariant& offset) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons() override;
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    void refreshSelection() override { refresh(); }

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The spaces the selected instances may move to, over the engine's space list.
    SpaceFilterModel& spaceFilterModel() const { return *m_spaceFilter; }
    void setSpaceSource(QAbstractItemModel* spaces);

    // Recomputes both summaries from the selection and notifies what changed.
    void refresh();
    // Project activation: the layout size and the selected fixtures again.
    void reload();
    // The change handlers of arrays 2 and 4: refresh while anything of either is selected.
    void onFixturesChanged();
    void onFixtureInstancesChanged();
    // The change handler of the layouts: id 21 when layout 0's size changed.
    void onLayoutChanged();
    // The effect-order editor's order changed: shown while it edits.
    void onEditorOrderChanged();
    void updateActions();

    const FixtureSummary& fixtureSummary() const { return m_fixtures; }
    const InstanceSummary& instanceSummary() const { return m_instances; }

    static FixtureSummary summariseFixtures(const Pellin::Bitvector& fixtures, const Pellin::Bitvector& instances,
                                            const Pellin::Bitvector& daliCtFixtures,
                                            const std::function<std::int32_t(std::uint32_t)>& editorOrder);
    static InstanceSummary summariseInstances(const Pellin::Bitvector& instances);
    // The percentage the maximum-intensity setter writes, clamped to 0 to 100.
    static std::uint32_t clampPercent(const QVariant& value);
    // An angle brought into 0 to 359 (-90 gives 270).
    static std::int32_t reduceAngle(std::int32_t angle);

    // What "Remove from canvas" did beyond what the plan shows: the fixtures
    // that stay in the project unplaced (patched) and how to delete them,
    // and those deleted with their place (no patch, no other place); empty
    // when every fixture still stands elsewhere on the plan.
    // `names` holds the plan's name of each fixture, read before the removal
    // (a deleted fixture has none after it).
    static QString removedFromCanvasText(const Pellin::Bitvector& unplaced, const Pellin::Bitvector& deleted,
                                         const std::map<std::uint32_t, QString>& names);

signals:
    // A word for the user on what an action did (see removedFromCanvasText).
    void told(const QString& text);

private:
    void createActions();
    // Follows the mode machine: the "Select" state enables "Remove from
    // canvas", the "EditFixtureOrder" state backs the effect-order action.
    void connectStates();
    void triggerAction(int index);
    void cloneInstance(std::uint32_t instanceId);
    // The plan's name of the fixture of each instance, by fixture id.
    static std::map<std::uint32_t, QString> planNamesOfInstances(const Pellin::Bitvector& instances);
    void publishFixtureSummary(const FixtureSummary& summary);
    void publishInstanceSummary(const InstanceSummary& summary);
    void updateDaliCtFixtures();
    bool inOneSpace() const;
    QString notInOneSpaceReason(std::size_t fixtures) const;
    // The action's text and tool tip, with why it is greyed where it says.
    void applyActionText(int index);
    bool selectActive() const;

    bool setName(const QString& name);
    bool setNumber(unsigned int number);
    bool setLocation(std::uint32_t spaceId);
    bool setMaximumIntensity(std::uint32_t percent);
    bool setDimmerCurve(const QVariant& value);
    bool setCt(bool minimum, std::uint32_t kelvin);
    bool setShape(const QVariant& value);
    bool setX(double x);
    bool setY(double y);
    bool setSize(bool width, double size);
    bool setAngle(std::int32_t angle);
    bool setEffectOrder(unsigned int order);

    const Pellin::Bitvector& selectedFixtures() const;
    const Pellin::Bitvector& selectedInstances() const;

    PropertyEditServices m_services;
    VeskoStateMachine& m_modes;
    FixtureSummary m_fixtures;
    InstanceSummary m_instances;
    Pellin::Bitvector m_daliCtFixtures;
    QSize m_layoutSize{-1, -1};
    std::array<QAction*, ActionCount> m_actions{};
    // Why each action is greyed, added to its tool tip; empty for most.
    std::array<QString, ActionCount> m_whyDisabled{};
    SpaceFilterModel* m_spaceFilter = nullptr;
    GeometryCache& m_geometry;
    Hooks m_hooks;
};
