#pragma once

// What the tagging editor shows besides the project: which objects the user
// selected and which tag is under the mouse, over the live tag index of one
// object array, with the questions the views ask (is a tag on all, some or
// none of the selected objects; which tags an object carries, by name).

#include "models/tagging_data.h"
#include "pellin_core/id_set.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace Tagging {

class DisplayDataCache : public QObject
{
    Q_OBJECT

public:
    explicit DisplayDataCache(int arrayId);
    ~DisplayDataCache() override;

    int arrayId() const;
    Data& data() { return *m_data; }
    const Pellin::Bitvector& selection() const { return m_selection; }
    std::int32_t hoveredTag() const { return m_hoveredTag; }

    void update(const Pellin::Bitvector& changedObjectIds);
    // Ids at or beyond the array's capacity are not objects of it: ignored.
    void setObjectSelected(std::int32_t objectId, bool selected);
    void setHoveredTag(std::int32_t tagId);

    bool isObjectSelected(std::int32_t objectId) const;
    bool isHoveredTag(std::int32_t tagId) const { return tagId == m_hoveredTag; }
    bool objectHasHoveredTag(std::int32_t objectId) const;
    bool objectHasTag(std::int32_t objectId, std::int32_t tagId) const;
    // Qt::CheckState of the selection for one tag, or for the union of a
    // tag set's tags.
    int tagCheckState(std::int32_t tagId) const;
    int tagSetCheckState(std::int32_t tagSetId) const;
    // The names of the object's tags in ascending tag id, joined by ", ".
    QString tagNames(std::int32_t objectId) const;

signals:
    void hoveredTagChanged(std::int32_t oldHoveredTag, std::int32_t newHoveredTag);
    void objectSelectionChanged(std::int32_t objectId, Pellin::Bitvector taggedTags);
    void tagsChanged(Tagging::TagInstance instance);

private:
    int checkState(const Pellin::Bitvector& objects) const;

    Data* m_data;
    Pellin::Bitvector m_selection;
    std::int32_t m_hoveredTag = -1;
};

} // namespace Tagging
