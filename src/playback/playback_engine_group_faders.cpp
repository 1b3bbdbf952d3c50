// The engine's group faders: intensity masters of groups and spaces, faded
// on the engine thread and attached to the play elements they govern.

#include "playback/playback_engine.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "model/core/group.h"
#include "model/programming/database_group_context.h"
#include "pellin_core/thread_sanitizer.h"
#include "playback/engine_limits.h"
#include "playback/group_fader_change_event.h"
#include "playback/play_fix_element.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Takes 64 bits so that callers can add or subtract two 32-bit levels first and clamp afterwards,
// without the sum overflowing.
std::int32_t clampLevel(std::int64_t level)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 0, GroupFader::Full));
}

// 16.16 to 0..65535: full gives 65535, half 32768.
std::uint16_t eventLevel(std::int32_t level)
{
    // The product needs 64 bits, and adding 32768 rounds to nearest. For half, 32768 * 65535 +
    // 32768 is 2147483648, which divided by 65536 gives 32768. The clamp keeps the result within
    // 16 bits.
    const std::int64_t scaled = (std::int64_t(clampLevel(level)) * 65535 + 32768) / 65536;
    return static_cast<std::uint16_t>(scaled);
}

std::size_t groupSlotCount()
{
    try {
        return Archive::getArraySize(Group::_getArrayId());
    } catch (const Archive::archive_exception&) {
        // The count is only a first guess at a size; with zero, updateGroupFaders sizes its set
        // from the group's id.
        return 0;
    }
}

// Takes ownership of the event. Qt deletes a posted event after delivery; without an application
// object nobody would, so it is deleted here.
void post(QEvent* event)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Must come before postEvent, since the receiving thread may have handled and deleted the
        // event by the time that call returns.
        Pellin::threadSanitizerRelease(event);
        QCoreApplication::postEvent(application, event);
    } else {
        delete event;
    }
}

} // namespace

std::vector<std::uint32_t> PlaybackEngine::getGroupElementIds(std::uint32_t groupId) const
{
    std::vector<std::uint32_t> ids;
    const DatabaseGroupContext context(0);
    const std::shared_ptr<const Group> group = context.findGroup(groupId);
    if (!group)
        return ids;
    // Collecting into a bit set means an element that is reached twice is listed once, and that
    // the ids come out in ascending order.
    Pellin::Bitvector elements(Tarnel::MAX_PLAY_FIX_ELEMENTS);
    group->getFixtureElementIds(elements, context);
    for (auto id = elements.find_first(); id != Pellin::Bitvector::npos; id = elements.find_next(id))
        ids.push_back(static_cast<std::uint32_t>(id));
    return ids;
}

// The callers here hold m_groupFaderMutex, which is not recursive, so this must not lock it.
// Elements are given the address of the fader, so it has to be the record in m_groupFaders and not
// a copy.
void PlaybackEngine::addGroupFader(GroupFaderKey key, GroupFader& fader)
{
    const auto attach = [&](std::uint32_t elementId) {
        if (PlayFixElement* element = m_fixElements.get(elementId))
            element->addMaster(&fader);
    };
    switch (GroupFader::kindOf(key)) {
    case GroupFader::SpaceMaster:
        m_spaces.initialiseGroupFader(GroupFader::spaceOf(key), &fader, attach);
        break;
    case GroupFader::GroupMaster:
        for (std::uint32_t id : getGroupElementIds(GroupFader::groupOf(key)))
            attach(id);
        break;
    default:
        break;
    }
}

// Undoes addGroupFader, also under the caller's lock, and has to run before the record is erased,
// or elements would keep a pointer to freed memory.
void PlaybackEngine::removeGroupFader(GroupFaderKey key, GroupFader& fader)
{
    const auto detach = [&](std::uint32_t elementId) {
        if (PlayFixElement* element = m_fixElements.get(elementId))
            element->removeMaster(&fader);
    };
    switch (GroupFader::kindOf(key)) {
    case GroupFader::SpaceMaster:
        m_spaces.cleanupGroupFader(GroupFader::spaceOf(key), &fader, detach);
        break;
    case GroupFader::GroupMaster:
        for (std::uint32_t id : getGroupElementIds(GroupFader::groupOf(key)))
            detach(id);
        break;
    default:
        break;
    }
    // Elements that left the group (or space) since the master was attached
    // still hold it; the record is about to go, so none may keep it.
    if (fader.elementCount > 0)
        for (const auto& element : m_fixElements.list())
            element->removeMaster(&fader);
}

// Matches group masters to the groups' present members: each is taken off the elements that hold
// it and attached anew. Levels and running fades are untouched, and space masters are skipped.
void PlaybackEngine::reattachGroupMasters()
{
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    for (auto& [key, fader] : m_groupFaders) {
        if (GroupFader::kindOf(key) != GroupFader::GroupMaster)
            continue;
        // With no element attached, the walk over the whole element list can be spared.
        if (fader.elementCount > 0)
            for (const auto& element : m_fixElements.list())
                element->removeMaster(&fader);
        addGroupFader(key, fader);
    }
}

void PlaybackEngine::setGroupFaderLevel(GroupFaderKey key, std::int64_t time, std::int32_t level, std::int32_t fade,
                                        std::int32_t delay)
{
    // Checked before the lookup below, which would otherwise create a record for a key that is no
    // fader here.
    if (GroupFader::kindOf(key) == GroupFader::ContentTarget)
        return;
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    // Creates the record if the key has none yet.
    GroupFader& fader = m_groupFaders[key];
    // A level outside 0..1 from a script or a crafted trigger would drive
    // intensities negative or beyond the fixture's maximum.
    fader.target = clampLevel(level);
    // Starting from the current level lets a new fade take over from a running one without a jump.
    fader.start = fader.current;
    fader.startTime = time;
    fader.fade = fade;
    fader.delay = delay;
    // Also runs for a record that already existed, so elements that joined since then get the
    // master too.
    addGroupFader(key, fader);
}

void PlaybackEngine::raiseGroupFaderLevel(GroupFaderKey key, std::int64_t time, std::int32_t amount, std::int32_t fade,
                                          std::int32_t delay)
{
    if (GroupFader::kindOf(key) == GroupFader::ContentTarget)
        return;
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    auto it = m_groupFaders.find(key);
    // No record means full, and full cannot be raised.
    if (it == m_groupFaders.end())
        return;
    GroupFader& fader = it->second;
    // Adds to the target, not to the current level, so quick raises add up: from a target of
    // 16384, two raises of 16384 lead to 49152 even if the first is still fading.
    fader.target = clampLevel(std::int64_t(fader.target) + amount);
    fader.start = fader.current;
    fader.startTime = time;
    fader.fade = fade;
    fader.delay = delay;
}

void PlaybackEngine::lowerGroupFaderLevel(GroupFaderKey key, std::int64_t time, std::int32_t amount, std::int32_t fade,
                                          std::int32_t delay)
{
    if (GroupFader::kindOf(key) == GroupFader::ContentTarget)
        return;
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    auto it = m_groupFaders.find(key);
    if (it != m_groupFaders.end()) {
        GroupFader& fader = it->second;
        fader.target = clampLevel(std::int64_t(fader.target) - amount);
        fader.start = fader.current;
        fader.startTime = time;
        fader.fade = fade;
        fader.delay = delay;
        return;
    }
    // A missing record stands for full, so here, unlike in a raise, one is created and lowered
    // from Full: an amount of 16384 gives a target of 49152. Its start and current level keep the
    // values of a new GroupFader.
    GroupFader& fader = m_groupFaders[key];
    fader.target = clampLevel(std::int64_t(GroupFader::Full) - amount);
    fader.startTime = time;
    fader.fade = fade;
    fader.delay = delay;
    addGroupFader(key, fader);
}

std::int32_t PlaybackEngine::getGroupFaderLevel(GroupFaderKey key) const
{
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    auto it = m_groupFaders.find(key);
    // No record is the same as full, hence 100 percent.
    if (it == m_groupFaders.end())
        return 100;
    return static_cast<std::int32_t>((std::int64_t(it->second.current) * 100 + 32768) / 65536);
}

std::optional<GroupFader> PlaybackEngine::findGroupFader(GroupFaderKey key) const
{
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    auto it = m_groupFaders.find(key);
    if (it == m_groupFaders.end())
        return std::nullopt;
    // Returns a copy, so the caller keeps no reference to a record that updateGroupFaders may
    // erase once the lock is released.
    return it->second;
}

std::size_t PlaybackEngine::getGroupFaderCount() const
{
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    return m_groupFaders.size();
}

void PlaybackEngine::updateGroupFaders(std::int64_t time)
{
    using Bits = PlaybackAPI::GroupFaderChangeEvent::Bits;
    constexpr std::size_t Spaces = PlaybackAPI::GroupFaderChangeEvent::SpaceCount;
    Bits groups;
    Bits spaces(Spaces);
    std::array<std::uint16_t, Spaces> levels{};
    bool changed = false;

    const auto mark = [&](GroupFaderKey key, const GroupFader& fader) {
        changed = true;
        switch (GroupFader::kindOf(key)) {
        case GroupFader::GroupMaster: {
            const std::uint32_t group = GroupFader::groupOf(key);
            // Sized at the first group that changed, so a pass without group changes does not ask
            // the archive.
            if (groups.size() == 0)
                groups.resize(std::max<std::size_t>(groupSlotCount(), group + 1));
            if (group >= groups.size())
                groups.resize(group + 1);
            groups.set(group);
            break;
        }
        case GroupFader::SpaceMaster: {
            const std::uint32_t space = GroupFader::spaceOf(key);
            // Both the set and the level array have SpaceCount entries, so a space beyond them is
            // left out of the event.
            if (space < Spaces) {
                spaces.set(space);
                levels[space] = eventLevel(fader.current);
            }
            break;
        }
        default:
            break;
        }
    };

    {
        std::lock_guard<std::mutex> lock(m_groupFaderMutex);
        for (auto it = m_groupFaders.begin(); it != m_groupFaders.end();) {
            const GroupFaderKey key = it->first;
            GroupFader& fader = it->second;
            if (fader.target != fader.current) {
                const std::int32_t since = static_cast<std::int32_t>(time - fader.startTime);
                if (time < fader.startTime || std::int64_t(since) - fader.delay < 0) {
                    fader.current = fader.start; // the fade has not begun
                } else {
                    const std::int32_t elapsed = since - fader.delay;
                    // Testing for a zero fade first also keeps the division below from dividing by
                    // zero.
                    if (fader.fade == 0 || elapsed >= fader.fade) {
                        fader.current = fader.target;
                    } else {
                        // The fraction is 16.16. A fade of 1000 from 65536 to 0 has a fraction of
                        // 16384 at 250, which takes 16384 off and gives 49152. The products need
                        // 64 bits.
                        const std::int64_t fraction = (std::int64_t(elapsed) * 65536) / fader.fade;
                        fader.current = fader.start
                                        + static_cast<std::int32_t>(
                                            (fraction * (std::int64_t(fader.target) - fader.start) + 32768) >> 16);
                    }
                }
                // A fader that arrives below full is marked one last time with its final level and
                // kept; from the next pass on it rests.
                if (!(fader.current == GroupFader::Full && fader.target == GroupFader::Full)) {
                    mark(key, fader);
                    ++it;
                    continue;
                }
            } else if (fader.current != GroupFader::Full) {
                ++it; // at rest below full
                continue;
            }
            // Back at full: the same as no master.
            removeGroupFader(key, fader);
            // Marked before the erase, because mark reads the record; a space's last event thus
            // carries 65535.
            mark(key, fader);
            it = m_groupFaders.erase(it);
        }
    }

    if (!changed)
        return;
    if (groups.any())
        post(new PlaybackAPI::GroupFaderChangeEvent(GroupFader::GroupMaster, std::move(groups), {}));
    if (spaces.any()) {
        // The spaces engine gets its own copy, since the set itself is moved into the event below.
        Pellin::Bitvector changedSpaces(Spaces);
        for (std::size_t s = 0; s < Spaces; ++s)
            changedSpaces[s] = spaces[s];
        m_spaces.setIntensityMastersChanged(changedSpaces);
        post(new PlaybackAPI::GroupFaderChangeEvent(GroupFader::SpaceMaster, std::move(spaces), levels));
    }
}

// Drops the records without detaching them, so no play element may use its masters afterwards.
void PlaybackEngine::removeAllGroupFaders()
{
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    m_groupFaders.clear();
}

void PlaybackEngine::reattachGroupFaders()
{
    std::lock_guard<std::mutex> lock(m_groupFaderMutex);
    for (auto& [key, fader] : m_groupFaders) {
        // The count restarts at zero without asking any element to let go, which presumes elements
        // that hold no masters yet. Unlike reattachGroupMasters, this covers space masters too.
        fader.elementCount = 0;
        addGroupFader(key, fader);
    }
}
