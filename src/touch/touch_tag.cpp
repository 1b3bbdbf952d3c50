/*
 * Copies a tag's identity out of its project record and announces the active flag only when its
 * value differs.
 */
#include "touch/touch_tag.h"

namespace Touch {

Tag::Tag(const ProjectData::Tag& record, QObject* parent)
    : QObject(parent)
    , m_id(record.id)
    , m_name(record.name)
    , m_userNumber(record.userNumber)
{
}

Tag::~Tag() = default;

void Tag::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}

} // namespace Touch
