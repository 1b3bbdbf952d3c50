#include "touch/object_property_lookup.h"

namespace Touch {

ObjectPropertyLookup::ObjectPropertyLookup(std::shared_ptr<const ScenePropertyLookup> scenes,
                                           std::shared_ptr<const SpacePropertyLookup> spaces,
                                           std::shared_ptr<const TagPropertyLookup> tags,
                                           std::shared_ptr<const TagSetPropertyLookup> tagSets)
    : m_scenes(std::move(scenes))
    , m_spaces(std::move(spaces))
    , m_tags(std::move(tags))
    , m_tagSets(std::move(tagSets))
{
}

ObjectPropertyLookup::~ObjectPropertyLookup() = default;

SpaceId ObjectPropertyLookup::sceneSpaceId(SceneId sceneId) const
{
    return m_scenes ? m_scenes->sceneSpaceId(sceneId) : NoId;
}

QString ObjectPropertyLookup::sceneName(SceneId sceneId) const
{
    return m_scenes ? m_scenes->sceneName(sceneId) : QString();
}

QString ObjectPropertyLookup::spaceName(SpaceId spaceId) const
{
    return m_spaces ? m_spaces->spaceName(spaceId) : QString();
}

QColor ObjectPropertyLookup::spaceColour(SpaceId spaceId) const
{
    return m_spaces ? m_spaces->spaceColour(spaceId) : QColor();
}

SpaceId ObjectPropertyLookup::largestSpaceId() const
{
    return m_spaces ? m_spaces->largestSpaceId() : NoId;
}

TagSetId ObjectPropertyLookup::tagTagSetId(TagId tagId) const
{
    return m_tags ? m_tags->tagTagSetId(tagId) : NoId;
}

QString ObjectPropertyLookup::tagName(TagId tagId) const
{
    return m_tags ? m_tags->tagName(tagId) : QString();
}

QString ObjectPropertyLookup::tagSetName(TagSetId tagSetId) const
{
    return m_tagSets ? m_tagSets->tagSetName(tagSetId) : QString();
}

QColor ObjectPropertyLookup::tagSetColour(TagSetId tagSetId) const
{
    return m_tagSets ? m_tagSets->tagSetColour(tagSetId) : QColor();
}

TagSetId ObjectPropertyLookup::largestTagSetId() const
{
    return m_tagSets ? m_tagSets->largestTagSetId() : NoId;
}

} // namespace Touch
