#include "model/core/composition.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/adjustment.h"
#include "model/core/content_target.h"
#include "model/core/legacy_core_data.h"

#include <algorithm>
#include <utility>

namespace {

// A stored target entry: type byte, begin tag, size, rotation, position and the list's tag and count.
constexpr quint64 MinStoredTargetSize = 1 + 2 + 8 + 4 + 16 + 2 + 4;

void readUserId(Archive::InStream& in, UserObjectId& id, bool numberFirst)
{
    if (in.version >= 300) {
        Archive::readRecord(in, id);
    } else if (numberFirst) {
        in >> id.userNumber >> id.userName;
    } else {
        in >> id.userName >> id.userNumber;
    }
}

} // namespace

void Composition::load(Archive::InStream& in)
{
    readUserId(in, userId, false);
    in >> m_controller;
    m_targets.clear();
    if (in.version >= 62) {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinStoredTargetSize);
        for (quint32 i = 0; i < count; ++i) {
            quint8 type = 0;
            in >> type;
            ContentTarget target;
            Archive::readRecord(in, target);
            m_targets[type] = std::move(target);
        }
        in.endTag(Archive::TagMap);
    }
}

void Composition::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << static_cast<quint32>(m_controller);
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_targets.size());
    for (const auto& [type, target] : m_targets) {
        out << type;
        Archive::writeRecord(out, target);
    }
    out.endTag(Archive::TagMap);
}

std::unique_ptr<Archive::ObjectBase> Composition::clone() const
{
    return std::make_unique<Composition>(*this);
}

const ContentTarget* Composition::getContentTarget(int type) const
{
    if (type < 0 || type > 255)
        return nullptr;
    const auto found = m_targets.find(static_cast<std::uint8_t>(type));
    return found == m_targets.end() ? nullptr : &found->second;
}

ContentTarget* Composition::getContentTarget(int type)
{
    return const_cast<ContentTarget*>(std::as_const(*this).getContentTarget(type));
}

bool Composition::hasInstanceOfType(int type) const
{
    return getContentTarget(type) != nullptr;
}

bool Composition::insertTarget(int type, const ContentTarget& target)
{
    if (type < 0 || type > 255)
        return false;
    return m_targets.emplace(static_cast<std::uint8_t>(type), target).second;
}

void Composition::removeTarget(int type)
{
    if (type >= 0 && type <= 255)
        m_targets.erase(static_cast<std::uint8_t>(type));
}

std::uint8_t Composition::addInstance(int type, const QSize& size, const QPointF& point)
{
    if (type < 0 || type > 255)
        return NoInstance;
    ContentTarget* target = getContentTarget(type);
    if (!target) {
        ContentTarget made;
        made.size = size;
        target = &m_targets.emplace(static_cast<std::uint8_t>(type), made).first->second;
    }
    const int key = target->addInstance();
    if (key < 0)
        return NoInstance;
    target->getInstance(key)->point = point;
    return instanceId(type, key);
}

void Composition::removeInstance(std::uint8_t id)
{
    ContentTarget* target = getContentTarget(id >> 4);
    if (!target)
        return;
    target->removeInstance(id & 0x0F);
    if (target->instances.empty())
        m_targets.erase(static_cast<std::uint8_t>(id >> 4));
}

bool Composition::exists(std::uint8_t id) const
{
    const ContentTarget* target = getContentTarget(id >> 4);
    return target && target->exists(id & 0x0F);
}

std::uint8_t Composition::find_first() const
{
    for (const auto& [type, target] : m_targets) {
        if (!target.instances.empty())
            return instanceId(type, target.find_first());
    }
    return NoInstance;
}

std::uint8_t Composition::find_last() const
{
    for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
        if (!it->second.instances.empty())
            return instanceId(it->first, it->second.find_last());
    }
    return NoInstance;
}

std::uint8_t Composition::find_next(std::uint8_t id) const
{
    const auto current = m_targets.find(static_cast<std::uint8_t>(id >> 4));
    if (current == m_targets.end())
        return NoInstance;
    const int next = current->second.find_next(id & 0x0F);
    if (next >= 0)
        return instanceId(current->first, next);
    for (auto it = std::next(current); it != m_targets.end(); ++it) {
        if (!it->second.instances.empty())
            return instanceId(it->first, it->second.find_first());
    }
    return NoInstance;
}

std::uint8_t Composition::find_prev(std::uint8_t id) const
{
    const auto current = m_targets.find(static_cast<std::uint8_t>(id >> 4));
    if (current == m_targets.end())
        return NoInstance;
    const int previous = current->second.find_prev(id & 0x0F);
    if (previous >= 0)
        return instanceId(current->first, previous);
    for (auto it = std::make_reverse_iterator(current); it != m_targets.rend(); ++it) {
        if (!it->second.instances.empty())
            return instanceId(it->first, it->second.find_last());
    }
    return NoInstance;
}

int Composition::contentTargetInstanceCount() const
{
    int count = 0;
    for (const auto& [type, target] : m_targets)
        count += static_cast<int>(target.instances.size());
    return count;
}

void Adjustment::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    readUserId(in, userId, true);
    in >> controller >> point;
    loadGeometry(in, false);
    if (v >= 174) {
        mask.loadRecord(in, size);
    } else {
        quint32 first = 0;
        quint32 second = 0;
        in >> first >> second;
        // The two values, as the indices of the target they select, stay with
        // the empty mask for the upgrade to rebuild it.
        mask.parameter1 = static_cast<std::uint8_t>(first);
        mask.parameter2 = static_cast<std::uint8_t>(second);
        if (first != 0 || second != 0) {
            // The older mask form is converted by the project upgrade.
            bool ok = false;
            const uint id = in.getOOBData(Archive::OOBObjectId).toUInt(&ok);
            auto legacy = LegacyCoreData::fromStream(in);
            if (legacy && ok)
                legacy->addOldMaskAdjustment(id);
        }
    }
    for (float& factor : factors)
        in >> factor;
    if (v >= 300)
        in >> adjustmentSwitch;
}

void Adjustment::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << static_cast<quint32>(controller) << point << size << static_cast<qint32>(rotation) << position;
    mask.saveRecord(out, size);
    for (float factor : factors)
        out << factor;
    out << adjustmentSwitch;
}

std::unique_ptr<Archive::ObjectBase> Adjustment::clone() const
{
    return std::make_unique<Adjustment>(*this);
}
