/*
 * Adds a small set of objects to the project that the base fixture sets up, for tests that drive a
 * playback engine through its function interface. SetUp creates the model, the fixtures made from
 * it and the group of them, then commits the cuelists, timeline, playback group and static scene
 * in one edit. Tests can pass fullIntensity as override values and read the result with out.
 */
#pragma once

// The project the function interface's tests play: fixtures 1 to 3 with one
// intensity element each; group 20 holds fixtures 1 and 2. Timeline 7
// (playback group 5, "Foyer") runs far ahead; timeline 8 has no group;
// static scene 4 sets fixture 3.

#include "fixture_play_test_support.h"
#include "model/programming/cuelist.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"

#include <cstdint>
#include <vector>

namespace FixturePlayTest {

class ApiProject : public Project
{
protected:
    static constexpr std::int32_t Default = PlaybackEngine::DefaultFade;

    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 1}};
        // Index 0 here is the parameter that out reads back.
        element.parameters[0] = makeParameter(Parameter::Ltp8Bit, 0);
        // The model comes before the fixtures that name it, and the fixtures before the group that
        // lists them.
        addModel(1, element);
        for (Archive::ObjectId id = 1; id <= 3; ++id)
            fixels.push_back(addFixture(id, 1).at(0));
        addGroup(20, {1, 2});
        Archive::EditContext edit;
        for (Archive::ObjectId id : {Archive::ObjectId(7), Archive::ObjectId(8)}) {
            auto cuelist = std::make_shared<Cuelist>();
            cuelist->insertCueAt(0, 0);
            cuelist->insertCueAt(1, 100000);
            Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist));
        }
        auto timeline = std::make_shared<Timeline>();
        // Matches the id 5 under which the playback group is added below.
        timeline->playbackValue = 5;
        Archive::ObjectId timelineId = 7;
        Archive::addObject(Timeline::_getArrayId(), timelineId, Archive::PointerBase(timeline));
        auto group = std::make_shared<PlaybackGroup>();
        group->setUserName("Foyer");
        group->setUserNumber(3);
        Archive::ObjectId groupId = 5;
        Archive::addObject(PlaybackGroup::_getArrayId(), groupId, Archive::PointerBase(group));
        auto scene = std::make_shared<StaticScene>();
        Archive::ObjectId sceneId = 4;
        Archive::addObject(StaticScene::_getArrayId(), sceneId, Archive::PointerBase(scene));
        edit.commit();
    }

    // `fixture` is a position in `fixels`, not an id: 0 is fixture 1 and 2 is fixture 3. A larger
    // value throws from at(). The engine must already hold the element, since the pointer is used
    // directly.
    std::uint16_t out(PlaybackEngine& engine, std::size_t fixture)
    {
        return engine.getPlayFixElement(fixels.at(fixture))->getParam(0)->getOutput();
    }

    // Intensity full at once, the rest left.
    static OverrideParams fullIntensity()
    {
        OverrideParams values;
        values.intensity = 0x10000;
        values.fade = 0;
        return values;
    }

    // The first element id of each fixture, in the order the fixtures were added.
    std::vector<std::uint32_t> fixels;
};

} // namespace FixturePlayTest
