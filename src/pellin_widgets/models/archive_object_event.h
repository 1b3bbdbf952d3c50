#pragma once

// An event that names archive objects of one array (for example the object an
// edit has just created), so that the user interface can select them.

#include "pellin_core/id_set.h"

#include <QEvent>
#include <QVariant>

#include <cstdint>

class ArchiveObjectEvent : public QEvent
{
public:
    // Names one object: the set holds exactly objectId + 1 ids.
    ArchiveObjectEvent(QEvent::Type type, std::uint32_t arrayId, std::uint32_t objectId);
    ArchiveObjectEvent(QEvent::Type type, std::uint32_t arrayId, Pellin::Bitvector objectIds);
    ~ArchiveObjectEvent() override;

    std::uint32_t arrayId() const { return m_arrayId; }
    const Pellin::Bitvector& objectIds() const { return m_objectIds; }
    const QVariant& payload() const { return m_payload; }
    void setPayload(const QVariant& payload) { m_payload = payload; }

    // The only id of the set; -1 unless exactly one id is set.
    static std::int64_t singleObjectId(const Pellin::Bitvector& objectIds);

private:
    QVariant m_payload;
    std::uint32_t m_arrayId;
    Pellin::Bitvector m_objectIds;
};
