#pragma once

// The plan item the pointer is over (kind and id, -1 for none), for the panels
// that highlight it. Kinds are object arrays: 2 fixture, 5 group, 45 space,
// 48 scene, 50 station. For a fixture or a group the mask holds the fixtures
// to highlight.

#include "pellin_core/id_set.h"

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Group;
class ItemUnderMouse : public QObject
{
    Q_OBJECT

public:
    static constexpr int FixtureKind = 2;
    static constexpr int GroupKind = 5;
    static constexpr int SpaceKind = 45;
    static constexpr int SceneKind = 48;
    static constexpr int StationKind = 50;
    static constexpr std::size_t FixtureCapacity = 2000;

    explicit ItemUnderMouse(QObject* parent = nullptr);
    ~ItemUnderMouse() override;

    int kind() const { return m_kind; }
    int id() const { return m_id; }
    const Pellin::Bitvector& fixtureMask() const { return m_fixtures; }

    // An id of -1 means nothing; the mask is left alone.
    void set(int kind, int id);
    void setFixture(int id);
    // The mask takes the group's fixtures (nested groups included).
    void setGroup(int id);
    void setSpace(int id) { setPlain(SpaceKind, id); }
    void setScene(int id) { setPlain(SceneKind, id); }
    void setStation(int id) { setPlain(StationKind, id); }
    void clear();

    int idOfKind(int kind) const { return m_kind == kind ? m_id : -1; }
    int groupId() const { return idOfKind(GroupKind); }
    int spaceId() const { return idOfKind(SpaceKind); }
    int sceneId() const { return idOfKind(SceneKind); }
    int stationId() const { return idOfKind(StationKind); }
    bool highlightsFixture(int fixtureId) const;

    // Follow the open project's edits.
    void onGroupArrayChanged(const Archive::ArrayChange<Group>& changes);

signals:
    void changed();

private:
    void setPlain(int kind, int id);
    bool store(int kind, int id);
    void fillFromGroup(const Group& group);

    int m_kind = -1;
    int m_id = -1;
    Pellin::Bitvector m_fixtures{FixtureCapacity};
};
