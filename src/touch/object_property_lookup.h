#pragma once

// One object through which the schedule side asks for properties of scenes,
// spaces, tags and tag sets without knowing which model holds them: each
// question goes unchanged to the model that answers that kind. A kind with
// no model answers as for an unknown object.

#include "touch/scene_property_lookup.h"
#include "touch/space_property_lookup.h"
#include "touch/tag_property_lookup.h"
#include "touch/tag_set_property_lookup.h"

#include <memory>

namespace Touch {

class ObjectPropertyLookup : public ScenePropertyLookup,
                             public SpacePropertyLookup,
                             public TagPropertyLookup,
                             public TagSetPropertyLookup
{
public:
    ObjectPropertyLookup(std::shared_ptr<const ScenePropertyLookup> scenes,
                         std::shared_ptr<const SpacePropertyLookup> spaces,
                         std::shared_ptr<const TagPropertyLookup> tags,
                         std::shared_ptr<const TagSetPropertyLookup> tagSets);
    ~ObjectPropertyLookup() override;

    SpaceId getSceneSpaceId(SceneId sceneId) const override;
    QString getSceneName(SceneId sceneId) const override;
    QString getSpaceName(SpaceId spaceId) const override;
    QColor getSpaceColour(SpaceId spaceId) const override;
    SpaceId getMaxSpaceId() const override;
    TagSetId getParentTagSetId(TagId tagId) const override;
    QString getTagName(TagId tagId) const override;
    QString getTagSetName(TagSetId tagSetId) const override;
    QColor getTagSetColour(TagSetId tagSetId) const override;
    TagSetId getMaxTagSetId() const override;

private:
    std::shared_ptr<const ScenePropertyLookup> m_scenes;
    std::shared_ptr<const SpacePropertyLookup> m_spaces;
    std::shared_ptr<const TagPropertyLookup> m_tags;
    std::shared_ptr<const TagSetPropertyLookup> m_tagSets;
};

} // namespace Touch
