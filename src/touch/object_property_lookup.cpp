/*
 * Forwards each question to one of four lookups, held as shared const pointers that are set at
 * construction. The lookups are independent of each other: a null one affects only the questions
 * of its own kind, which then get NoId, an empty string or an invalid colour.
 */
#include "touch/object_property_lookup.h"

namespace Touch {

// Any of the four may be null, as every getter tests its pointer before use.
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

SpaceId ObjectPropertyLookup::getSceneSpaceId(SceneId sceneId) const
{
    return m_scenes ? m_scenes->getSceneSpaceId(sceneId) : NoId;
}

QString ObjectPropertyLookup::getSceneName(SceneId sceneId) const
{
    return m_scenes ? m_scenes->getSceneName(sceneId) : QString();
}

QString ObjectPropertyLookup::getSpaceName(SpaceId spaceId) const
{
    return m_spaces ? m_spaces->getSpaceName(spaceId) : QString();
}

QColor ObjectPropertyLookup::getSpaceColour(SpaceId spaceId) const
{
    // A default QColor is invalid, so a caller can tell this answer from a real black with
    // isValid.
    return m_spaces ? m_spaces->getSpaceColour(spaceId) : QColor();
}

SpaceId ObjectPropertyLookup::getMaxSpaceId() const
{
    return m_spaces ? m_spaces->getMaxSpaceId() : NoId;
}

TagSetId ObjectPropertyLookup::getParentTagSetId(TagId tagId) const
{
    // Getting from a tag to its set's name or colour takes two lookups: this id comes from the tag
    // lookup and is then put to the tag set lookup, so both must be present.
    return m_tags ? m_tags->getParentTagSetId(tagId) : NoId;
}

QString ObjectPropertyLookup::getTagName(TagId tagId) const
{
    return m_tags ? m_tags->getTagName(tagId) : QString();
}

QString ObjectPropertyLookup::getTagSetName(TagSetId tagSetId) const
{
    return m_tagSets ? m_tagSets->getTagSetName(tagSetId) : QString();
}

QColor ObjectPropertyLookup::getTagSetColour(TagSetId tagSetId) const
{
    return m_tagSets ? m_tagSets->getTagSetColour(tagSetId) : QColor();
}

TagSetId ObjectPropertyLookup::getMaxTagSetId() const
{
    // NoId here can mean that no lookup was given.
    return m_tagSets ? m_tagSets->getMaxTagSetId() : NoId;
}

} // namespace Touch
