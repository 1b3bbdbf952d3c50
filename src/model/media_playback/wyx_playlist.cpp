/*
 * Streams, stores and edits a playlist. Actions sit in the slots of m_actions and a slot's index
 * is the action's id; m_order lists the ids in playing order, split by m_openingEnd and m_mainEnd
 * into opening, main and closing sections. Edits go through storeAction, insertAt and eraseAt,
 * which keep the two ends right, and then retargetLoopJump, because a looping main section ends in
 * a jump to its own first position. Visitors reach the concrete action types through accept.
 */
#include "model/media_playback/wyx_playlist.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/media_playback/delay_play_action.h"
#include "model/media_playback/intensity_play_action.h"
#include "model/media_playback/jump_play_action.h"
#include "model/media_playback/media_play_action.h"
#include "model/media_playback/play_action.h"
#include "model/media_playback/playlist_visitor.h"
#include "model/media_playback/timeline_play_action.h"
#include "model/media_playback/trigger_play_action.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace Wyx {
namespace {

// The smallest stored slot: an empty one, its tag.
constexpr quint64 MinSlot = 2;

// Shared by the consistency checks at the end of Playlist::load.
[[noreturn]] void loadError()
{
    throw std::runtime_error("Error reading from file");
}

} // namespace

// ---- play actions ----

void JumpPlayAction::load(Archive::InStream& in) { in >> targetPosition; }
void JumpPlayAction::save(Archive::OutStream& out) const { out << qint32(targetPosition); }
// Here *this has the concrete type, which selects the matching visit overload; a base class
// version could not do that, so every action repeats this line.
void JumpPlayAction::accept(PlaylistVisitor& visitor) { visitor.visit(*this); }

void MediaPlayAction::load(Archive::InStream& in) { in >> mediaId; }
void MediaPlayAction::save(Archive::OutStream& out) const { out << quint32(mediaId); }
void MediaPlayAction::accept(PlaylistVisitor& visitor) { visitor.visit(*this); }

void DelayPlayAction::load(Archive::InStream& in) { in >> delay; }
void DelayPlayAction::save(Archive::OutStream& out) const { out << qint32(delay); }
void DelayPlayAction::accept(PlaylistVisitor& visitor) { visitor.visit(*this); }

void TriggerPlayAction::load(Archive::InStream& in) { in >> targetName >> targetNumber; }
void TriggerPlayAction::save(Archive::OutStream& out) const { out << targetName << quint32(targetNumber); }
void TriggerPlayAction::accept(PlaylistVisitor& visitor) { visitor.visit(*this); }

void TimelinePlayAction::load(Archive::InStream& in) { in >> targetName >> targetNumber >> mode; }
void TimelinePlayAction::save(Archive::OutStream& out) const
{
    out << targetName << quint32(targetNumber) << qint32(mode);
}
void TimelinePlayAction::accept(PlaylistVisitor& visitor) { visitor.visit(*this); }

QString TimelinePlayAction::modeText() const
{
    // mode is a plain int32 that load takes as stored, so a value outside the enum can arrive here
    // and ends in the default.
    switch (mode) {
    case Start:
        return QCoreApplication::translate("QObject", "Start");
    case Stop:
        return QCoreApplication::translate("QObject", "Stop");
    case Toggle:
        return QCoreApplication::translate("QObject", "Toggle");
    default:
        return QString();
    }
}

void IntensityPlayAction::load(Archive::InStream& in) { in >> m_level; }
void IntensityPlayAction::save(Archive::OutStream& out) const { out << quint32(m_level); }
void IntensityPlayAction::accept(PlaylistVisitor& visitor) { visitor.visit(*this); }

void IntensityPlayAction::setLevel(std::uint32_t level)
{
    // 100 is accepted; 101 is ignored and the previous level stays.
    if (level <= 100)
        m_level = level;
}

// The destructor is pure virtual, yet it needs this body because the destructor of each derived
// visitor calls it.
PlaylistVisitor::~PlaylistVisitor() = default;

// ---- playlist ----

Playlist::Playlist(const Playlist& other)
    : Archive::ObjectBase(other)
{
    *this = other;
}

Playlist& Playlist::operator=(const Playlist& other)
{
    // Without this check the clear() below would empty the source as well.
    if (this == &other)
        return *this;
    Archive::ObjectBase::operator=(other);
    userObjectId = other.userObjectId;
    smallSetting = other.smallSetting;
    linkedId = other.linkedId;
    byteSetting = other.byteSetting;
    flags = other.flags;
    numberA = other.numberA;
    refId = other.refId;
    refUuid = other.refUuid;
    refText = other.refText;
    colour = other.colour;
    m_actions.clear();
    m_actions.reserve(other.m_actions.size());
    // Each action is cloned, so editing one playlist leaves the other alone. Empty slots are
    // copied as null, because dropping them would shift the ids that m_order refers to.
    for (const std::shared_ptr<PlayAction>& action : other.m_actions)
        m_actions.push_back(action ? std::shared_ptr<PlayAction>(action->clone()) : nullptr);
    m_order = other.m_order;
    m_openingEnd = other.m_openingEnd;
    m_mainEnd = other.m_mainEnd;
    return *this;
}

void Playlist::load(Archive::InStream& in)
{
    if (in.version >= 300) {
        Archive::readRecord(in, userObjectId);
    } else {
        // Here the number comes before the name.
        quint32 number = 0;
        QString name;
        in >> number >> name;
        userObjectId = UserObjectId(number, name);
    }
    in >> smallSetting >> linkedId >> byteSetting >> flags >> numberA;

    m_actions.clear();
    in.beginTag(Archive::TagVector);
    const quint32 slotTotal = in.readCount(MinSlot);
    m_actions.reserve(slotTotal);
    // An empty slot is read back as one, so the ids in m_order keep their meaning.
    for (quint32 i = 0; i < slotTotal; ++i)
        m_actions.push_back(Archive::readMember<PlayAction>(in));
    in.endTag(Archive::TagVector);

    Archive::readVector(in, m_order);
    in >> m_openingEnd >> m_mainEnd;

    // Reset before the version tests, so an archive older than 191 does not leave values from an
    // earlier load.
    refId = 0xFFFFFFFFu;
    refUuid = QUuid();
    refText.clear();
    colour = 0xFF000000u;
    if (in.version >= 191)
        in >> refId >> refUuid >> refText;
    if (in.version >= 196)
        in >> colour;

    // The editing operations rely on these; stored data that breaks them is
    // refused rather than repaired.
    if (m_openingEnd > m_mainEnd || m_mainEnd > m_order.size())
        loadError();
    // Each id in the order must name a filled slot and appear once. With slots {a, empty, c} the
    // order {2, 0} passes, while {1}, {0, 0} and {3} are refused.
    std::vector<bool> seen(m_actions.size(), false);
    for (std::uint32_t id : m_order) {
        if (id >= m_actions.size() || !m_actions[id] || seen[id])
            loadError();
        seen[id] = true;
    }
}

void Playlist::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userObjectId);
    out << qint8(smallSetting) << quint32(linkedId) << quint8(byteSetting) << quint32(flags) << qint32(numberA);

    out.beginTag(Archive::TagVector, true);
    out << quint32(m_actions.size());
    // Empty slots are written too, since a slot's place in this list is its id.
    for (const std::shared_ptr<PlayAction>& action : m_actions)
        Archive::writeMember(out, action.get());
    out.endTag(Archive::TagVector);

    Archive::writeVector(out, m_order);
    out << quint32(m_openingEnd) << quint32(m_mainEnd);
    out << quint32(refId) << refUuid << refText << quint32(colour);
}

std::unique_ptr<Archive::ObjectBase> Playlist::clone() const
{
    return std::make_unique<Playlist>(*this);
}

bool Playlist::hasLoopJump() const
{
    // The section must hold at least one position, or m_mainEnd - 1 below would lie outside it, or
    // wrap around at 0.
    if (!(flags & Loop) || m_mainEnd <= m_openingEnd || m_mainEnd > m_order.size())
        return false;
    const std::uint32_t id = m_order[m_mainEnd - 1];
    return id < m_actions.size() && m_actions[id] && m_actions[id]->kind() == PlayAction::Jump;
}

// Needed after each change that may move m_openingEnd: if an action joins an opening section of 2,
// the main section starts at 3 and the jump's target has to go from 2 to 3.
void Playlist::retargetLoopJump()
{
    if (!hasLoopJump())
        return;
    // The cast relies on hasLoopJump(), which has checked the kind of this action.
    auto& jump = static_cast<JumpPlayAction&>(*m_actions[m_order[m_mainEnd - 1]]);
    jump.targetPosition = static_cast<std::int32_t>(m_openingEnd);
}

// Reuses the first empty slot before growing the list, so the ids of other actions never change.
// Slots {a, empty, c} give id 1, full slots {a, b, c} give id 3. The new id is not in m_order
// until insertAt puts it there.
std::uint32_t Playlist::storeAction(const PlayAction& action)
{
    std::shared_ptr<PlayAction> copy(action.clone());
    for (std::uint32_t id = 0; id < m_actions.size(); ++id) {
        if (!m_actions[id]) {
            m_actions[id] = std::move(copy);
            return id;
        }
    }
    m_actions.push_back(std::move(copy));
    return static_cast<std::uint32_t>(m_actions.size() - 1);
}

// Takes the position out of the order; the section that held it shrinks.
void Playlist::eraseAt(std::uint32_t position)
{
    // The position must be below the size of the order. With ends 2 and 5, taking out position 1
    // gives 1 and 4, position 3 gives 2 and 4, and position 5 changes neither.
    m_order.erase(m_order.begin() + position);
    if (position < m_mainEnd)
        --m_mainEnd;
    if (position < m_openingEnd)
        --m_openingEnd;
}

// Puts the action at the place, which lies in the given section (Opening, Main
// or Closing), and moves the ends of that section and of those after it.
void Playlist::insertAt(std::uint32_t position, Section section, std::uint32_t id)
{
    // The section has to be passed in, because a position on a border fits two sections: with
    // m_openingEnd 2, position 2 is both the end of the opening and the start of the main section.
    m_order.insert(m_order.begin() + position, id);
    if (section == Opening) {
        ++m_openingEnd;
        ++m_mainEnd;
    } else if (section == Main) {
        ++m_mainEnd;
    }
}

namespace {

bool isKnownSection(Playlist::Section section)
{
    return section == Playlist::All || section == Playlist::Main || section == Playlist::Opening
           || section == Playlist::Closing;
}

} // namespace

// Returns the place the action got, counted from the start of the given section, or from the start
// of the playlist for All. A position past the end is clamped, and an unknown section gives
// NoPosition without storing anything.
std::uint32_t Playlist::insertAction(const PlayAction& action, Section section, std::uint32_t position)
{
    if (!isKnownSection(section))
        return NoPosition;
    const std::uint32_t size = static_cast<std::uint32_t>(m_order.size());
    std::uint32_t index = 0;
    std::uint32_t result = 0;
    Section target = section;
    switch (section) {
    case All:
        index = std::min(position, size);
        result = index;
        // An absolute position joins the section it falls in, which grows.
        target = index < m_openingEnd ? Opening : index < m_mainEnd ? Main : Closing;
        break;
    case Opening:
        index = std::min(position, m_openingEnd);
        result = index;
        break;
    case Main:
        // Stops short of the loop jump so that it stays last. With ends 2 and 5, a loopJumpCount()
        // of 1 and position 9, the index is 2 + min(9, 2) = 4 and the result is 2; the jump moves
        // on to position 5.
        index = m_openingEnd + std::min(position, m_mainEnd - m_openingEnd - loopJumpCount());
        result = index - m_openingEnd;
        break;
    case Closing:
        index = m_mainEnd + std::min(position, size - m_mainEnd);
        result = index - m_mainEnd;
        break;
    }

    const std::uint32_t id = storeAction(action);
    insertAt(index, target, id);
    retargetLoopJump();
    return result;
}

bool Playlist::removeAction(std::uint32_t id)
{
    const std::uint32_t position = indexOfAction(id);
    if (position == NoPosition)
        return false;
    // Has to be settled before eraseAt, which moves m_mainEnd.
    const bool loopJump = hasLoopJump() && position == m_mainEnd - 1;
    eraseAt(position);
    if (loopJump)
        flags &= ~std::uint32_t(Loop); // without its jump the main section no longer loops
    // Comes after the flag is cleared; otherwise a user's jump that now ends the main section
    // would be taken for the loop jump and given a new target.
    retargetLoopJump();
    // The slot is emptied, not erased, so later ids stay valid and storeAction can reuse it.
    m_actions[id].reset();
    return true;
}

// The id stays the same, as only its place in m_order changes. Returns false for an id that is not
// in the order, an unknown section or the loop jump.
bool Playlist::moveAction(std::uint32_t id, Section section, std::uint32_t position)
{
    const std::uint32_t from = indexOfAction(id);
    if (from == NoPosition || !isKnownSection(section))
        return false;
    if (hasLoopJump() && from == m_mainEnd - 1)
        return false; // the loop jump follows the looping, not the user

    const std::uint32_t size = static_cast<std::uint32_t>(m_order.size());
    Section target = section;
    std::uint32_t absolute = 0;
    if (section == All) {
        // The id was found in the order, so size is at least 1 and the subtraction cannot wrap.
        absolute = std::min(position, size - 1);
        target = absolute < m_openingEnd ? Opening : absolute < m_mainEnd ? Main : Closing;
    }

    // Out of its section, then into the target section at the clamped place:
    // both sections keep their ends right, also when the target is empty.
    eraseAt(from);
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    switch (target) {
    case Opening:
        first = 0;
        last = m_openingEnd;
        break;
    case Main:
        first = m_openingEnd;
        // Read after eraseAt, so the bounds fit the shortened order; the place of the loop jump is
        // left out.
        last = m_mainEnd - loopJumpCount();
        break;
    default:
        first = m_mainEnd;
        last = static_cast<std::uint32_t>(m_order.size());
        break;
    }
    // With ends 2 and 4 in an order of 5, moving position 0 to position 3 of All targets the main
    // section. eraseAt leaves ends 1 and 3, clamp(3, 1, 3) gives 3, and insertAt brings the ends
    // to 1 and 4.
    const std::uint32_t index =
        section == All ? std::clamp(absolute, first, last) : first + std::min(position, last - first);
    insertAt(index, target, id);
    retargetLoopJump();
    return true;
}

bool Playlist::replaceAction(std::uint32_t id, const PlayAction& action)
{
    if (id >= m_actions.size())
        return false;
    // m_order is untouched, so the new action takes over the id and the place of the old one.
    m_actions[id] = std::shared_ptr<PlayAction>(action.clone());
    return true;
}

void Playlist::setLooping(bool on)
{
    if (isLooping() == on)
        return;
    if (on) {
        JumpPlayAction jump;
        jump.targetPosition = static_cast<std::int32_t>(m_openingEnd);
        insertAction(jump, Main, NoPosition);
        // Set after the insertion: until then hasLoopJump() is false, so a user's jump that
        // happens to end the main section is not mistaken for the loop jump.
        flags |= Loop;
        return;
    }
    // Only the jump the looping added goes, never an action of the user's.
    const bool jumpPresent = hasLoopJump();
    // hasLoopJump() tests this flag, so it had to be asked first. With the flag clear,
    // removeAction treats the jump like any other action.
    flags &= ~std::uint32_t(Loop);
    if (jumpPresent)
        removeAction(m_order[m_mainEnd - 1]);
}

void Playlist::visitSection(Section section, PlaylistVisitor& visitor)
{
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    switch (section) {
    case Main:
        first = m_openingEnd;
        // The walk includes the loop jump, unlike sectionSize and sectionActionIds, which leave it
        // out.
        last = m_mainEnd;
        break;
    case Opening:
        first = 0;
        last = m_openingEnd;
        break;
    case Closing:
        first = m_mainEnd;
        last = static_cast<std::uint32_t>(m_order.size());
        break;
    default:
        return;
    }
    // A copy: a visitor may edit the actions, the walk stays on these ids.
    const std::vector<std::uint32_t> ids(m_order.begin() + first, m_order.begin() + last);
    for (std::uint32_t id : ids) {
        // An earlier visit may have removed this action, in which case its slot is empty by now.
        if (id >= m_actions.size() || !m_actions[id])
            continue;
        // This reference keeps the action alive if the visitor removes or replaces it during
        // accept.
        const std::shared_ptr<PlayAction> action = m_actions[id];
        visitor.currentActionId = id;
        action->accept(visitor);
    }
}

bool Playlist::hasAction(std::uint32_t id) const
{
    return id < m_actions.size() && m_actions[id] != nullptr;
}

// Throws for an id beyond the slots, but gives null for a slot that was emptied; hasAction tells
// both cases beforehand.
const PlayAction* Playlist::action(std::uint32_t id) const
{
    if (id >= m_actions.size())
        throw std::runtime_error("actionId out of range");
    return m_actions[id].get();
}

PlayAction* Playlist::action(std::uint32_t id)
{
    if (id >= m_actions.size())
        throw std::runtime_error("actionId out of range");
    return m_actions[id].get();
}

std::uint32_t Playlist::indexOfAction(std::uint32_t id) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), id);
    return found == m_order.end() ? NoPosition : static_cast<std::uint32_t>(found - m_order.begin());
}

// With ends 2 and 6, an order of 7 and a loopJumpCount() of 1, the main section counts 3 and the
// closing section 1, while All gives 7 with the jump included.
std::uint32_t Playlist::sectionSize(Section section) const
{
    switch (section) {
    case All:
        return static_cast<std::uint32_t>(m_order.size());
    case Main:
        return m_mainEnd - m_openingEnd - loopJumpCount();
    case Opening:
        return m_openingEnd;
    case Closing:
        return static_cast<std::uint32_t>(m_order.size()) - m_mainEnd;
    }
    return 0;
}

std::vector<std::uint32_t> Playlist::sectionActionIds(Section section) const
{
    switch (section) {
    case All:
        return m_order;
    case Main:
        return {m_order.begin() + m_openingEnd, m_order.begin() + (m_mainEnd - loopJumpCount())};
    case Opening:
        return {m_order.begin(), m_order.begin() + m_openingEnd};
    case Closing:
        return {m_order.begin() + m_mainEnd, m_order.end()};
    }
    return {};
}

// Opening and closing exist by their flags, not by their contents, so an enabled section may be
// empty.
bool Playlist::hasSection(Section section) const
{
    switch (section) {
    case Main:
        return true;
    case Opening:
        return (flags & OpeningSection) != 0;
    case Closing:
        return (flags & ClosingSection) != 0;
    default:
        return false;
    }
}

bool Playlist::enableSection(Section section)
{
    // Sections other than opening and closing map to 0 and are turned down, as is one that is
    // already enabled.
    const std::uint32_t flag = section == Opening ? std::uint32_t(OpeningSection) : section == Closing ? std::uint32_t(ClosingSection) : 0u;
    if (flag == 0 || (flags & flag))
        return false;
    flags |= flag;
    return true;
}

// Only an empty section can go: closing when m_mainEnd reaches the end of the order, opening when
// m_openingEnd is 0. Its actions must be removed or moved first.
bool Playlist::disableSection(Section section)
{
    if (section == Closing && (flags & ClosingSection) && m_mainEnd == m_order.size()) {
        flags &= ~std::uint32_t(ClosingSection);
        return true;
    }
    if (section == Opening && (flags & OpeningSection) && m_openingEnd == 0) {
        flags &= ~std::uint32_t(OpeningSection);
        return true;
    }
    return false;
}

void Playlist::setOption(bool on)
{
    if (on)
        flags |= Option;
    else
        flags &= ~std::uint32_t(Option);
}

} // namespace Wyx
