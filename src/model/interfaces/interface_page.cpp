/*
 * Streams an interface page, builds its shown name and maintains its background and control list.
 * load picks among older layouts by the stream's version, while save writes one form only. The two
 * background setters work as a pair, each resetting what the other has set. addControl keeps ids
 * unique, but load and setControlIds take a list as it comes.
 */
#include "model/interfaces/interface_page.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/object_lookup.h"

#include <algorithm>
#include <set>

namespace {

// Archive versions of the older stored forms.
constexpr quint16 FirstPageNumber = 3;
// The bound is inclusive: version 40 still holds the dropped value, 41 does not.
constexpr quint16 LastDroppedValue = 40;
constexpr quint16 FirstTaggedUserId = 300;
constexpr quint16 LastControlSet = 439;

} // namespace

// ---- InterfacePage ----

void InterfacePage::load(Archive::InStream& in)
{
    if (in.version >= FirstTaggedUserId) {
        Archive::readRecord(in, userId);
    } else {
        // Reset first, because streams before version 3 hold no number and a reused object would
        // otherwise keep its old one.
        userId = UserObjectId();
        in >> userId.userName;
        if (in.version >= FirstPageNumber)
            in >> userId.userNumber;
    }
    if (in.version <= LastDroppedValue) {
        // Read only to move the stream on; without this each later field would start four bytes
        // early.
        qint32 dropped = 0;
        in >> dropped;
    }
    quint8 byteSetting = 0;
    in >> m_firstLinkedObjectId >> m_backgroundColour >> m_backgroundGradient >> m_backgroundGradientSetting
        >> m_secondLinkedObjectId >> byteSetting;
    m_byteSetting = byteSetting;
    if (in.version > LastControlSet) {
        Archive::readVector(in, m_controlIds);
    } else {
        // A set yields its ids in ascending order, so 9, 4, 7 ends up as 4, 7, 9 in the page.
        std::set<std::uint32_t> ids;
        Archive::readSet(in, ids);
        m_controlIds.assign(ids.begin(), ids.end());
    }
    in >> m_pageSwitcherId >> m_configurationId >> m_textSetting;
    Archive::readRecord(in, m_navigationButtons);
}

void InterfacePage::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    // The byte setting has to lie in 0 to 255 to survive storage: 300 would come back as 44.
    out << quint32(m_firstLinkedObjectId) << m_backgroundColour << m_backgroundGradient
        << quint32(m_backgroundGradientSetting) << quint32(m_secondLinkedObjectId) << quint8(m_byteSetting);
    Archive::writeVector(out, m_controlIds);
    out << quint32(m_pageSwitcherId) << quint32(m_configurationId) << m_textSetting;
    Archive::writeRecord(out, m_navigationButtons);
}

QString InterfacePage::displayName(std::uint32_t pageId, bool* fromNumber)
{
    // Cleared up front so that the early return and a missing page both leave a defined answer.
    if (fromNumber)
        *fromNumber = false;
    if (pageId == 0xFFFFFFFFu)
        return QString();
    const Archive::ConstObjectPtr<InterfacePage> page = Tarnel::lookUpCurrent<InterfacePage>(pageId);
    return page ? page->userDisplayName(fromNumber) : QString();
}

QString InterfacePage::userDisplayName(bool* fromNumber) const
{
    const bool unnamed = userId.userName.isEmpty();
    if (fromNumber)
        *fromNumber = unnamed;
    return unnamed ? QStringLiteral("Page %1").arg(userId.userNumber) : userId.userName;
}

void InterfacePage::setBackgroundColour(const QString& colour)
{
    m_backgroundColour = colour;
    m_backgroundGradient = Gradient();
    m_backgroundGradientSetting = 0xFFFFFFFFu;
}

void InterfacePage::setBackgroundGradient(const Gradient& gradient)
{
    m_backgroundGradient = gradient;
    // A setting of 5 survives a change of gradient; only the all-ones value, which
    // setBackgroundColour leaves behind, becomes 0.
    if (m_backgroundGradientSetting == 0xFFFFFFFFu)
        m_backgroundGradientSetting = 0;
    m_backgroundColour = gradient.isNull() ? QStringLiteral("#ffffff") : QString();
}

void InterfacePage::addControl(std::uint32_t controlId)
{
    if (std::find(m_controlIds.begin(), m_controlIds.end(), controlId) == m_controlIds.end())
        m_controlIds.push_back(controlId);
}

void InterfacePage::removeControl(std::uint32_t controlId)
{
    const auto found = std::find(m_controlIds.begin(), m_controlIds.end(), controlId);
    // erase must not be given end(), so an unlisted id changes nothing.
    if (found != m_controlIds.end())
        m_controlIds.erase(found);
}
