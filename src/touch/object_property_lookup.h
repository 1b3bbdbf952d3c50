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

    SpaceId sceneSpaceId(SceneId sceneId) const override;
    QString sceneName(SceneId sceneId) const override;
    QString spaceName(SpaceId spaceId) const override;
    QColor spaceColour(SpaceId spaceId) const override;
    SpaceId largestSpaceId() const override;
    TagSetId tagTagSetId(TagId tagId) const override;
    QString tagName(TagId tagId) const override;
    QString tagSetName(TagSetId tagSetId) const override;
    QColor tagSetColour(TagSetId tagSetId) const override;
    TagSetId largestTagSetId() const override;

private:
    std::shared_ptr<const ScenePropertyLookup> m_scenes;
    std::shared_ptr<const SpacePropertyLookup> m_spaces;
    std::shared_ptr<const TagPropertyLookup> m_tags;
    std::shared_ptr<const TagSetPropertyLookup> m_tagSets;
};

} // namespace Touch
