/*
 * Keeps the ordered list of entries and searches it from the front, by id or by QUuid. Adding and
 * removing emit one signal before the change and one after it, both with the same index, so that a
 * list model can keep in step. The factories get a reference to this library with each template
 * they create.
 */
#include "programming/presets/preset_library.h"

#include "model/programming/timeline_el.h"
#include "programming/presets/preset_template.h"

#include <algorithm>

namespace PresetTemplates {

std::uint16_t libraryIdOf(const Library& library, const QUuid& uuid)
{
    return library.findTypeByUuid(uuid);
}

Library::Library(QObject* parent)
    : QObject(parent)
{
}

Library::~Library()
{
    // The newest entry goes first, and no removal signals are sent, so listeners are not told.
    while (!m_entries.empty())
        m_entries.pop_back();
}

void Library::addTemplate(Entry entry)
{
    if (!entry.factory || findEntry(entry.uuid) != m_entries.end())
        return;
    const auto index = static_cast<index_t>(m_entries.size());
    // Sent while the list still has its old length: with 3 entries the index is 3, the row about
    // to appear.
    emit aboutToAddPresetTemplate(index);
    m_entries.push_back(std::move(entry));
    Entry& added = m_entries.back();
    // Drawn before the second signal, so that a listener woken by it finds the entry with its
    // icon.
    if (added.icon.isNull())
        added.icon = drawIcon(*added.factory, m_iconSize);
    emit addedPresetTemplate(index);
}

QIcon Library::drawIcon(const FactoryInterface& factory, QSize size) const
{
    std::unique_ptr<AbstractPresetTemplate> scratchTemplate = factory.create(*this);
    if (!scratchTemplate)
        return QIcon();
    // getIcon draws from an element, so a throwaway one is given the template's defaults first.
    TimelineEl scratch;
    scratchTemplate->initialiseElement(scratch);
    return scratchTemplate->getIcon(scratch, size);
}

void Library::removeTemplate(const QUuid& uuid)
{
    const auto found = findEntry(uuid);
    if (found == m_entries.end())
        return;
    const auto index = static_cast<index_t>(found - m_entries.begin());
    emit aboutToRemovePresetTemplate(index);
    m_entries.erase(m_entries.begin() + index);
    emit removedPresetTemplate(index);
}

void Library::setIds(const std::map<QUuid, std::uint16_t>& ids)
{
    for (Entry& entry : m_entries) {
        const auto found = ids.find(entry.uuid);
        if (found != ids.end())
            entry.id = found->second;
    }
    emit idsChanged();
}

void Library::clearIds()
{
    for (Entry& entry : m_entries)
        entry.id = NoId;
}

int Library::indexOfType(std::uint16_t id) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

std::uint16_t Library::findTypeByUuid(const QUuid& uuid) const
{
    const auto found = findEntry(uuid);
    return found == m_entries.end() ? NoId : found->id;
}

std::unique_ptr<AbstractPresetTemplate> Library::createTemplate(std::uint16_t id) const
{
    const int index = indexOfType(id);
    if (index < 0)
        return nullptr;
    return m_entries[static_cast<std::size_t>(index)].factory->create(*this);
}

Library::Entries::const_iterator Library::findEntry(const QUuid& uuid) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&uuid](const Entry& e) { return e.uuid == uuid; });
}

QStringList Library::allCategories() const
{
    QStringList all;
    for (const Entry& entry : m_entries)
        all += entry.factory->getCategories();
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

} // namespace PresetTemplates
