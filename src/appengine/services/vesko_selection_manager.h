#pragma once

// The application's one selection: a selection manager over the eleven
// selectable arrays of the project (controllers, fixtures, fixture elements
// and instances, groups, media clips, remote devices, scenes, spaces,
// stations, universes) with the project's rules: a fixture travels with its
// elements and instances, a bound remote device with its station, selecting
// one kind clears the kinds that may not be selected with it, a selection
// sets the editing context and decides the active space. Every operation that
// selects runs inside one lock, so each call is announced once.

#include "pellin_widgets/selection/selection_manager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class SelectionFilter;
class VeskoContextManager;
enum class VeskoContext : std::uint8_t;

class VeskoSelectionManager : public SelectionManager
{
    Q_OBJECT

public:
    // The selectable arrays.
    enum : std::uint32_t {
        Fixtures = 2,
        FixtureElements = 3,
        FixtureInstances = 4,
        Groups = 5,
        MediaClips = 7,
        Controllers = 19,
        RemoteDevices = 20,
        Universes = 30,
        Spaces = 45,
        Scenes = 48,
        Stations = 50,
    };

    explicit VeskoSelectionManager(VeskoContextManager& context, QObject* parent = nullptr);
    ~VeskoSelectionManager() override;

    // The kind's own operation for the kinds listed in the source file.
    void selectObject(std::uint32_t arrayId, std::uint32_t objectId, int flags) override;
    void selectGroup(std::uint32_t id, int flags);
    void selectGroups(const Pellin::Bitvector& ids, int flags);
    void selectMediaClip(std::uint32_t id, int flags);
    void selectMediaClips(const Pellin::Bitvector& ids, int flags);
    void selectScene(std::uint32_t id, int flags);
    void selectScenes(const Pellin::Bitvector& ids, int flags);
    void selectSpace(std::uint32_t id, int flags);
    void selectSpaces(const Pellin::Bitvector& ids, int flags);

    void selectFixture(std::uint32_t id, int flags);
    void selectFixtures(const Pellin::Bitvector& ids, int flags);
    void selectFixtureElement(std::uint32_t id, int flags);
    void selectFixtureElements(const Pellin::Bitvector& ids, int flags);
    void selectFixtureInstance(std::uint32_t id, int flags);
    void selectFixtureInstances(const Pellin::Bitvector& ids, int flags);
    // Only the instances; no lock of their own.
    void selectInstancesOfFixture(std::uint32_t fixture, int flags);
    void selectInstancesOfFixtures(const Pellin::Bitvector& fixtures, int flags);
    // The fixtures recorded directly in the space (not its sub-spaces).
    void selectFixturesInSpace(std::uint32_t space, int flags);
    // The fixtures that are members of the group, nested groups included.
    void selectGroupFixtures(std::uint32_t group, int flags);

    void selectRemoteDevice(std::uint32_t id, int flags);
    void selectRemoteDevices(const Pellin::Bitvector& ids, int flags);
    void selectStation(std::uint32_t id, int flags);
    void selectStations(const Pellin::Bitvector& ids, int flags);
    // The related objects only; no lock of their own.
    void selectStationsOfDevices(const Pellin::Bitvector& devices, int flags);
    void selectDevicesOfStations(const Pellin::Bitvector& stations, int flags);
    void selectDeviceOfStation(std::uint32_t station, int flags);

    void selectController(std::uint32_t id, int flags);

    // Through the kind's own operation above; other arrays as the base does.
    void selectObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags) override;
    // When no universe is left selected, the default universe is selected
    // again, once per call.
    void selectUniverse(std::uint32_t id, int flags);
    void selectUniverses(const Pellin::Bitvector& ids, int flags);
    void selectDefaultUniverse();
    // The universe with DMX output number 0 of the main controller; NoId when none.
    static std::uint32_t defaultUniverse();

    // The kind with its linked kinds (fixtures with elements and instances,
    // remote devices with stations).
    void clearSelection(std::uint32_t kind);
    // With flag Select, the kinds that may not be selected with `kind`.
    void clearConflictingSelections(std::uint32_t kind, int flags);
    // Owned; null removes the filter.
    void setSelectionFilter(std::unique_ptr<SelectionFilter> filter);

    // Clears the space selection and its conflicting kinds when it changes.
    void setActiveSpace(std::uint32_t spaceId);
    void setActiveSpaceId(std::uint32_t spaceId);
    std::uint32_t activeSpace() const { return m_activeSpace; }
    std::uint32_t selectedSpaceId() const;

    const std::vector<std::uint32_t>& fixtureSelectionOrder() const { return m_fixtureOrder; }
    bool areAllElementsSelected(std::uint32_t fixture) const;
    bool areAllInstancesSelected(std::uint32_t fixture) const;
    bool areAllSpaceInstancesSelected(std::uint32_t space) const;
    bool isAnySpaceInstanceSelected(std::uint32_t space) const;
    // The group has fixture members and all of them are selected.
    bool isGroupSelected(std::uint32_t group) const;
    // Every fixture of the group is selected; an empty group counts as selected.
    bool areGroupFixturesSelected(std::uint32_t group) const;
    std::size_t selectedCount(std::uint32_t arrayId) const { return selection(arrayId).count(); }
    std::size_t capacity(std::uint32_t arrayId) const { return selection(arrayId).size(); }

    // True while the context of the kind just selected is being set: the
    // editing context follows the selection, a page the user chose need not.
    bool isSettingContext() const { return m_settingContext; }

    // Project activation: active space 0, controller 0 and the default universe.
    void initialiseForProject();
    // Project deactivation: everything deselected, no active space.
    void clearAll();

signals:
    void activeSpaceChanged(std::uint32_t oldSpaceId, std::uint32_t newSpaceId);

protected:
    void lockReleased() override;
    void aboutToEmitChanges(const IdChangeSet& deselected, const IdChangeSet& selected) override;

private:
    class Batch;

    int filtered(std::uint32_t arrayId, std::uint32_t id, int flags) const;
    int filtered(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags) const;
    void chooseContext(std::uint32_t kind);
    // The common step of selecting a kind: with Select and at least one id,
    // the conflicting kinds are cleared and the kind's context chosen.
    void prepareSelection(std::uint32_t kind, int flags, bool anyId);
    void clearFixtureKinds(bool withInstances);
    // The fixture instances placed in the space, sized as the selection;
    // none without a project.
    Pellin::Bitvector spaceInstances(std::uint32_t space) const;
    void prepareStationSelection(int flags, bool anyId);
    // Filter, conflicting kinds and context; then the base operation.
    void selectPlain(std::uint32_t arrayId, std::uint32_t id, int flags, bool useFilter);
    void selectPlainSet(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags, bool useFilter);
    void selectFixtureWithElements(std::uint32_t fixture, int flags);
    void selectFixturesWithElements(const Pellin::Bitvector& fixtures, int flags);
    void fallBackToDefaultUniverse();
    void updateActiveSpace(const IdChangeSet& deselected, const IdChangeSet& selected);
    void moveActiveSpace(std::uint32_t spaceId);

    VeskoContextManager& m_context;
    std::unique_ptr<SelectionFilter> m_filter;
    std::uint32_t m_activeSpace = Pellin::NoId;
    std::vector<std::uint32_t> m_fixtureOrder;
    std::vector<std::uint32_t> m_pendingFixtureOrder;
    std::optional<VeskoContext> m_batchContext;
    bool m_settingContext = false;
    // Depth of the operations running, receivers of their announcements
    // included. The default-universe fallback runs at most once until the
    // outermost operation returns: neither a filter that refuses the default
    // universe nor a receiver that deselects it again can make it loop.
    int m_operationDepth = 0;
    bool m_universeFallbackUsed = false;
};
