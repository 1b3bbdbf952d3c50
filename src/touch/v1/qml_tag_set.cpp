/*
 * Sets a tag set's name and id once, at construction, from the given set or as the invalid
 * placeholder.
 */
#include "touch/v1/qml_tag_set.h"

#include "touch/touch_tag_set.h"

namespace Touch::V1 {

QmlTagSet::QmlTagSet(QObject* parent)
    : QObject(parent)
    , m_name(QStringLiteral("Invalid TagSet"))
{
}

QmlTagSet::QmlTagSet(const Touch::TagSet& tagSet, QObject* parent)
    : QObject(parent)
    , m_id(tagSet.id)
    , m_name(tagSet.name)
{
}

QmlTagSet::~QmlTagSet() = default;

} // namespace Touch::V1
