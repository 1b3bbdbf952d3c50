/*
 * Keeps an interface configuration and streams it, including older archive layouts. Pages,
 * controls and the theme are held as ids, so the two collecting methods look the objects up as
 * they go and pass over ids that give none. One reads the current database, the other the database
 * its caller names. Changes to orientation or native sides go through the header, which then
 * derives the screen size again.
 */
#include "model/interfaces/interface_configuration.h"

#include "archive/access.h"
#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/interface_button.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_object_visitor.h"
#include "model/interfaces/interface_page.h"
#include "model/interfaces/interface_theme.h"
#include "model/interfaces/object_lookup.h"
#include "model/interfaces/referenced_object_sets.h"
#include "model/interfaces/renderable_interface_object.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr quint16 LastLegacyList = 23;
constexpr quint16 FirstFlagSetting = 30;

// Bytes of one legacy entry: 1 + 4 + 1 = 6. It must match the three values load reads per entry.
constexpr quint64 MinLegacyEntry = 1 + 4 + 1;

constexpr std::uint8_t FontSlotCount = 4;

// Atomic, so configurations built on different threads still draw different serials.
std::atomic<std::uint32_t> serialCounter{0};

// The committed object of an array of a database, null when absent (or when
// the database or array does not exist).
template <class T>
Archive::ConstObjectPtr<T> committed(Archive::ObjectId id, Archive::DatabaseId databaseId)
{
    // Turns an archive_exception into a null pointer, so callers need only one test. Other
    // exceptions pass through.
    try {
        return Archive::ConstObjectPtr<T>(Archive::get(T::_getArrayId(), id, databaseId));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

} // namespace

// ---- InterfaceConfiguration ----

InterfaceConfiguration::InterfaceConfiguration()
{
    renewSerial();
}

std::unique_ptr<Archive::ObjectBase> InterfaceConfiguration::clone() const
{
    // Copying does not run the default constructor, so the clone carries the same serial until
    // renewSerial is called on it.
    return std::make_unique<InterfaceConfiguration>(*this);
}

void InterfaceConfiguration::renewSerial()
{
    // fetch_add returns the value before the addition: the first call in the process gets 0, the
    // next 1.
    m_serial = serialCounter.fetch_add(1);
}

void InterfaceConfiguration::accept(InterfaceObjectVisitor& visitor) const
{
    visitor.visitConfiguration(*this, 0);
}

QString InterfaceConfiguration::displayName() const
{
    return m_header.name.isEmpty() ? QStringLiteral("Interface %1").arg(m_number) : m_header.name;
}

void InterfaceConfiguration::setOrientation(std::int32_t orientation)
{
    m_header.orientation = orientation;
    // The size is a stored result, so it has to be derived again after a change to the orientation
    // or the sides.
    m_header.deriveSize();
}

void InterfaceConfiguration::setNativeSize(std::uint16_t first, std::uint16_t second)
{
    // Passing 272 and 480, in either order, stores 480 as the long side and 272 as the short one.
    m_header.nativeLongSide = std::max(first, second);
    m_header.nativeShortSide = std::min(first, second);
    m_header.deriveSize();
}

std::uint32_t InterfaceConfiguration::getFontId(std::uint8_t slot) const
{
    const auto found = m_header.fontIds.find(slot);
    return found == m_header.fontIds.end() ? NoId : found->second;
}

void InterfaceConfiguration::setFontId(std::uint8_t slot, std::uint32_t fontId)
{
    if (slot >= FontSlotCount)
        return;
    // emplace never overwrites: with font 5 in a slot, setting 9 leaves 5. To change a font, set
    // NoId first and then the new id.
    if (fontId == NoId)
        m_header.fontIds.erase(slot);
    else
        m_header.fontIds.emplace(slot, fontId);
}

int InterfaceConfiguration::insertPage(std::uint32_t pageId, int index)
{
    // With three pages, index 1 inserts before the second page, while 3 and -1 both append and
    // return 3.
    if (index < 0 || static_cast<std::size_t>(index) >= m_pageIds.size()) {
        m_pageIds.push_back(pageId);
        return static_cast<int>(m_pageIds.size() - 1);
    }
    m_pageIds.insert(m_pageIds.begin() + index, pageId);
    return index;
}

int InterfaceConfiguration::removePage(std::uint32_t pageId)
{
    const int index = indexOfPage(pageId);
    // Later pages move down by one index. The home page id is a separate member and stays as it
    // is.
    if (index >= 0)
        m_pageIds.erase(m_pageIds.begin() + index);
    return index;
}

std::uint32_t InterfaceConfiguration::getPageAt(std::uint32_t index) const
{
    return index < m_pageIds.size() ? m_pageIds[index] : NoId;
}

int InterfaceConfiguration::indexOfPage(std::uint32_t pageId) const
{
    const auto found = std::find(m_pageIds.begin(), m_pageIds.end(), pageId);
    return found == m_pageIds.end() ? -1 : static_cast<int>(found - m_pageIds.begin());
}

bool InterfaceConfiguration::swapPages(std::uint32_t first, std::uint32_t second)
{
    // Two equal indices inside the list pass this test and return true, though the order stays the
    // same.
    if (first >= m_pageIds.size() || second >= m_pageIds.size())
        return false;
    std::swap(m_pageIds[first], m_pageIds[second]);
    return true;
}

QMultiMap<int, InterfaceSkin> InterfaceConfiguration::getUsedSkins() const
{
    QMultiMap<int, InterfaceSkin> skins;
    // Skin names are resolved against this theme, so without it the result is empty.
    const Archive::ConstObjectPtr<InterfaceTheme> theme = Tarnel::lookUpCurrent<InterfaceTheme>(m_themeId);
    if (!theme)
        return skins;
    for (std::uint32_t pageId : m_pageIds) {
        const Archive::ConstObjectPtr<InterfacePage> page = Tarnel::lookUpCurrent<InterfacePage>(pageId);
        if (!page)
            continue;
        for (std::uint32_t controlId : page->getControlIds()) {
            const Archive::ConstObjectPtr<InterfaceControl> control = Tarnel::lookUpCurrent<InterfaceControl>(controlId);
            if (!control || control->getSkinName().isEmpty())
                continue;
            const int itemType = control->skinItemType();
            // A name the theme lacks for this item type adds nothing. The map receives a copy of
            // the skin, so the result does not depend on the theme pointer staying alive.
            if (const InterfaceSkin* skin = theme->skin(itemType, control->getSkinName()))
                skins.insert(itemType, *skin);
        }
    }
    return skins;
}

ReferencedObjectSets InterfaceConfiguration::getReferencedObjects(const std::vector<std::uint32_t>& pageIds,
                                                                  Archive::DatabaseId databaseId)
{
    ReferencedObjectSets sets;
    auto add = [](std::set<std::uint32_t>& set, std::uint32_t id) {
        // NoId stands for no link and must not enter a set as if it were an object. The sets also
        // fold an object linked from several places into one entry.
        if (id != NoId)
            set.insert(id);
    };
    for (std::uint32_t pageId : pageIds) {
        const Archive::ConstObjectPtr<InterfacePage> page = committed<InterfacePage>(pageId, databaseId);
        if (!page)
            continue;
        add(sets.first, page->getSecondLinkedObjectId());
        add(sets.second, page->getFirstLinkedObjectId());
        for (std::uint32_t controlId : page->getControlIds()) {
            // Each control id is tried as a button, and one that gives a null pointer is skipped
            // without a separate test of its kind.
            const Archive::ConstObjectPtr<InterfaceButton> button = committed<InterfaceButton>(controlId, databaseId);
            if (button)
                add(sets.third, button->getLinkedObjectId());
        }
    }
    return sets;
}

void InterfaceConfiguration::load(Archive::InStream& in)
{
    Archive::readRecord(in, m_header);
    in >> m_number >> m_themeId;
    Archive::readVector(in, m_pageIds);
    Archive::readSet(in, m_pageSwitcherIds);
    in >> m_homePageId;
    // Archives up to version 23 hold an extra list here. Its entries are read and dropped only to
    // bring the stream to the text setting behind it.
    if (in.version <= LastLegacyList) {
        quint16 count = 0;
        in >> count;
        in.checkCount(count, MinLegacyEntry);
        for (quint16 i = 0; i < count; ++i) {
            quint8 a = 0;
            quint32 b = 0;
            quint8 c = 0;
            in >> a >> b >> c;
        }
    }
    // The archive holds one byte but the member has 32 bits, so the value is read through a quint8
    // of the stored width.
    quint8 byteSetting = 0;
    in >> m_textSetting >> byteSetting >> m_intSetting;
    m_byteSetting = byteSetting;
    // Versions before 30 store no flag; the reset keeps an old value from surviving a load into a
    // used object.
    m_flagSetting = false;
    if (in.version >= FirstFlagSetting)
        in >> m_flagSetting;
}

void InterfaceConfiguration::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, m_header);
    out << quint32(m_number) << quint32(m_themeId);
    Archive::writeVector(out, m_pageIds);
    Archive::writeSet(out, m_pageSwitcherIds);
    // Writes the layout without the legacy list and with the flag. The byte setting comes back
    // unchanged only within 0 to 255.
    out << quint32(m_homePageId) << m_textSetting << quint8(m_byteSetting) << qint32(m_intSetting) << m_flagSetting;
}
