/*
 * Keeps the kind and id of the hovered item together with a mask of fixtures to highlight, and
 * signals when they change. The setters go through store(), which tells whether anything is new;
 * fixture and group setters then rebuild the mask before the signal, so listeners read a matching
 * state. Edits to the hovered group arrive through onGroupArrayChanged().
 */
#include "plan/geometry/item_under_mouse.h"

#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/programming/database_group_context.h"

ItemUnderMouse::ItemUnderMouse(QObject* parent)
    : QObject(parent)
{
}

ItemUnderMouse::~ItemUnderMouse() = default;

bool ItemUnderMouse::store(int kind, int id)
{
    // An id of -1 drops the kind as well, so setSpace(-1) after clear() is no change and sends no
    // signal.
    if (id == -1)
        kind = -1;
    if (kind == m_kind && id == m_id)
        return false;
    m_kind = kind;
    m_id = id;
    return true;
}

void ItemUnderMouse::set(int kind, int id)
{
    if (store(kind, id))
        emit changed();
}

void ItemUnderMouse::setPlain(int kind, int id)
{
    set(kind, id);
}

void ItemUnderMouse::setFixture(int id)
{
    if (!store(FixtureKind, id))
        return;
    m_fixtures.reset();
    // An id past the mask's 2000 bits is still stored as the hovered item, but highlights nothing.
    if (id >= 0 && std::size_t(id) < m_fixtures.size())
        m_fixtures.set(std::size_t(id));
    emit changed();
}

void ItemUnderMouse::setGroup(int id)
{
    if (!store(GroupKind, id))
        return;
    m_fixtures.reset();
    // With id -1 or a group that is not found, the mask stays empty.
    if (id >= 0) {
        if (const auto group = Archive::findObject<Group>(Archive::ObjectId(id), 0))
            fillFromGroup(*group);
    }
    emit changed();
}

void ItemUnderMouse::fillFromGroup(const Group& group)
{
    m_fixtures.reset();
    group.getFixtureIds(m_fixtures, DatabaseGroupContext(0));
}

void ItemUnderMouse::clear()
{
    m_fixtures.reset();
    if (store(-1, -1))
        emit changed();
}

bool ItemUnderMouse::highlightsFixture(int fixtureId) const
{
    // Other kinds leave the mask as it was, so its bits may belong to an earlier fixture or group
    // and must not be read.
    if (m_kind != FixtureKind && m_kind != GroupKind)
        return false;
    return fixtureId >= 0 && std::size_t(fixtureId) < m_fixtures.size() && m_fixtures.test(std::size_t(fixtureId));
}

void ItemUnderMouse::onGroupArrayChanged(const Archive::ArrayChange<Group>& changes)
{
    if (m_kind != GroupKind)
        return;
    for (const auto& group : changes.removed) {
        if (int(group->getObjectId()) == m_id) {
            clear();
            return;
        }
    }
    for (const auto& [before, after] : changes.modified) {
        if (int(after->getObjectId()) != m_id)
            continue;
        // Only a change of members alters the mask; other edits to the group send no signal.
        if (!(before->getMembers() == after->getMembers())) {
            fillFromGroup(*after);
            emit changed();
        }
        return;
    }
}
