/*
 * Owns the tag index of one array and adds the editor's own state, the selected objects and the
 * hovered tag. The setters compare with the current value first and signal only real changes.
 * Check states for tags and tag sets come from one comparison between the selection and the
 * objects carrying them.
 */
#include "models/tagging_display_data_cache.h"

#include "text_utils/text_utils.h"

#include <QStringList>

namespace Tagging {

DisplayDataCache::DisplayDataCache(int arrayId) : m_data(new Data(arrayId))
{
    m_selection = Pellin::Bitvector(m_data->capacity());
    // Both directions end in one signal, so a receiver can't tell an added pair from a removed one
    // and has to ask the cache for the new state.
    connect(m_data, &Data::tagAdded, this, &DisplayDataCache::tagsChanged);
    connect(m_data, &Data::tagRemoved, this, &DisplayDataCache::tagsChanged);
}

DisplayDataCache::~DisplayDataCache()
{
    // The index was created without a QObject parent, so it has to be deleted here.
    delete m_data;
}

int DisplayDataCache::arrayId() const
{
    return m_data->arrayId();
}

void DisplayDataCache::update(const Pellin::Bitvector& changedObjectIds)
{
    m_data->update(changedObjectIds);
}

void DisplayDataCache::setObjectSelected(std::int32_t objectId, bool selected)
{
    if (objectId < 0 || std::size_t(objectId) >= m_selection.size())
        return;
    if (m_selection.test(std::size_t(objectId)) == selected)
        return;
    m_selection.set(std::size_t(objectId), selected);
    // Sent after the bit has changed, so a listener that asks for a check state sees the new
    // selection. The object's tags go along to show which tag rows are affected.
    emit objectSelectionChanged(objectId, m_data->tagsOfObject(objectId));
}

void DisplayDataCache::setHoveredTag(std::int32_t tagId)
{
    if (tagId == m_hoveredTag)
        return;
    const std::int32_t old = m_hoveredTag;
    m_hoveredTag = tagId;
    emit hoveredTagChanged(old, tagId);
}

bool DisplayDataCache::isObjectSelected(std::int32_t objectId) const
{
    return objectId >= 0 && Pellin::safeBitvectorTest(m_selection, std::uint32_t(objectId));
}

bool DisplayDataCache::objectHasHoveredTag(std::int32_t objectId) const
{
    // While no tag is hovered the id is -1, for which objectHasTag answers false.
    return objectHasTag(objectId, m_hoveredTag);
}

bool DisplayDataCache::objectHasTag(std::int32_t objectId, std::int32_t tagId) const
{
    if (objectId < 0 || tagId < 0)
        return false;
    return m_data->instances().get<Data::ByPair>().count(std::make_tuple(objectId, tagId)) > 0;
}

int DisplayDataCache::checkState(const Pellin::Bitvector& objects) const
{
    // Has to come first: an empty selection also leaves no object without the tag and would end up
    // as Checked.
    if (m_selection.none())
        return Qt::Unchecked;
    if (objects.size() != m_selection.size())
        return Qt::Unchecked;
    // The selected objects that lack the tag. For the selection {1, 2, 3}, carriers {1, 2, 3, 9}
    // leave nothing (Checked), {9} leaves all three (Unchecked) and {2} leaves {1, 3}
    // (PartiallyChecked).
    const Pellin::Bitvector without = m_selection - objects;
    if (without.none())
        return Qt::Checked;
    if (without == m_selection)
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

int DisplayDataCache::tagCheckState(std::int32_t tagId) const
{
    return checkState(m_data->objectsWithTag(tagId));
}

int DisplayDataCache::tagSetCheckState(std::int32_t tagSetId) const
{
    // One tag of the set is enough for an object to count, so Checked means that each selected
    // object has at least one of the set's tags, not all of them.
    return checkState(m_data->objectsWithTagSet(tagSetId));
}

QString DisplayDataCache::tagNames(std::int32_t objectId) const
{
    QStringList names;
    const Pellin::Bitvector tags = m_data->tagsOfObject(objectId);
    for (std::size_t t = tags.find_first(); t != Pellin::Bitvector::npos; t = tags.find_next(t))
        names << TextUtils::tagName(std::uint32_t(t));
    return names.join(QStringLiteral(", "));
}

} // namespace Tagging
