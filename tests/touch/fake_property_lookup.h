/*
 * Answers property queries straight from four public maps that a test fills, and returns NoId, an
 * empty string or an invalid colour for an id that is not there. One object implements all four
 * lookup interfaces, so a single shared instance can stand behind every part of an
 * ObjectPropertyLookup.
 */
#pragma once

// A scene, space, tag and tag-set lookup over plain maps, for tests of the
// schedule side that needs names and colours but no object models.

#include "touch/object_property_lookup.h"

#include <map>
#include <memory>
#include <utility>

namespace TouchTest {

class FakePropertyLookup : public Touch::ScenePropertyLookup,
                           public Touch::SpacePropertyLookup,
                           public Touch::TagPropertyLookup,
                           public Touch::TagSetPropertyLookup
{
public:
    struct Named
    {
        QString name;
        QColor colour;
    };

    // Checks the id before calling at(), which would throw for a missing key. The other lookups by
    // id follow the same pattern.
    Touch::SpaceId getSceneSpaceId(Touch::SceneId id) const override { return scenes.count(id) ? scenes.at(id).first : Touch::NoId; }
    QString getSceneName(Touch::SceneId id) const override { return scenes.count(id) ? scenes.at(id).second : QString(); }
    QString getSpaceName(Touch::SpaceId id) const override { return spaces.count(id) ? spaces.at(id).name : QString(); }
    QColor getSpaceColour(Touch::SpaceId id) const override { return spaces.count(id) ? spaces.at(id).colour : QColor(); }
    // The map is ordered by key, so its last entry has the largest id. In the small site the
    // spaces are 1 and 3, giving 3 although there are only two; an empty map must be caught first,
    // as rbegin() cannot be dereferenced then.
    Touch::SpaceId getMaxSpaceId() const override { return spaces.empty() ? Touch::NoId : spaces.rbegin()->first; }
    Touch::TagSetId getParentTagSetId(Touch::TagId id) const override { return tags.count(id) ? tags.at(id).first : Touch::NoId; }
    QString getTagName(Touch::TagId id) const override { return tags.count(id) ? tags.at(id).second : QString(); }
    QString getTagSetName(Touch::TagSetId id) const override { return tagSets.count(id) ? tagSets.at(id).name : QString(); }
    QColor getTagSetColour(Touch::TagSetId id) const override { return tagSets.count(id) ? tagSets.at(id).colour : QColor(); }
    Touch::TagSetId getMaxTagSetId() const override { return tagSets.empty() ? Touch::NoId : tagSets.rbegin()->first; }

    // The object lookup over this one for every kind.
    static std::shared_ptr<Touch::ObjectPropertyLookup> over(const std::shared_ptr<FakePropertyLookup>& fake)
    {
        // The same pointer fills all four places, so later changes to the fake's maps show through
        // each kind of lookup.
        return std::make_shared<Touch::ObjectPropertyLookup>(fake, fake, fake, fake);
    }

    // The pair holds the owning space's id first and the scene's name second; tags are stored the
    // same way with their tag set.
    std::map<Touch::SceneId, std::pair<Touch::SpaceId, QString>> scenes;
    std::map<Touch::SpaceId, Named> spaces;
    std::map<Touch::TagId, std::pair<Touch::TagSetId, QString>> tags;
    std::map<Touch::TagSetId, Named> tagSets;
};

// Two spaces with a scene each, one tag set with a tag.
inline std::shared_ptr<FakePropertyLookup> smallSite()
{
    auto fake = std::make_shared<FakePropertyLookup>();
    fake->spaces = {{1, {QStringLiteral("Lobby"), QColor(Qt::red)}}, {3, {QStringLiteral("Hall"), QColor(Qt::green)}}};
    fake->scenes = {{10, {1, QStringLiteral("Welcome")}}, {30, {3, QStringLiteral("Evening")}}};
    fake->tagSets = {{2, {QStringLiteral("Season"), QColor(Qt::blue)}}};
    fake->tags = {{20, {2, QStringLiteral("Winter")}}};
    return fake;
}

} // namespace TouchTest
