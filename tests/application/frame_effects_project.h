#pragma once

// A project of the running application holding the effects that play from
// rendered frames: a grid of the shipped library's colour-mixing pars in a
// hall, a short video imported as a media clip, and on the hall's row one
// preset of each family of the library, and the clip, each in a slot of its
// own and painted as the painter paints it (its values for the preset
// chosen), through the engine's undo framework. The builder's work is waited
// for as the program takes it up. The engine must run the open project with
// its change handlers attached.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/held_clock_playback.h"
#include "application/shipped_library_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/add_and_remove_fixture_models_command.h"
#include "commands/command_services.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/fixture_samplers.h"
#include "commands/import_media_clip_command.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_fixture_order_command.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "fixture_library/fixture_library.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"
#include "pellin_media/test_media.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "programming/timeline_builder.h"

#include <QImage>
#include <QPolygonF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace AppTest {

class FrameEffectsProject
{
public:
    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;
    static constexpr std::int32_t EffectLength = 2000; // milliseconds
    static constexpr std::int32_t EffectSlot = 3000;
    static constexpr int Columns = 6;
    static constexpr int Rows = 4;

    struct Effect
    {
        std::string name;
        std::int32_t type = -1;
        // The preset's picture shows light (a dark one may play dark).
        bool shows = true;
    };

    explicit FrameEffectsProject(VeskoAppEngine& engine) : m_engine(engine) {}

    // The hall with a grid of pars, in the fixture order of their places.
    void placePars()
    {
        FixtureModelKey key;
        bool found = false;
        for (const FixtureLibrary::Entry& entry : m_engine.services().fixtureLibrary().getEntries())
            if (isPar(entry.lowest().model)) {
                key = entry.key;
                found = true;
                break;
            }
        ASSERT_TRUE(found) << "the shipped library holds a colour-mixing par";
        ASSERT_TRUE(push(new AddAndRemoveFixtureModelsCommand(std::vector<FixtureModelKey>{key},
                                                              std::vector<FixtureModelKey>{}, m_engine.services().fixtureLibrary(),
                                                              services())));
        edit([&](TimelineBuilder::Operations&) {
            if (!Archive::findCommittedObject<Space>(0))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 2000, 2000)), NoId);
            hall = TarnelOperations::createSpace(QPointF(100, 50), QPolygonF(QRectF(0, 0, 800, 600)), 0);
        });
        std::vector<QPoint> places;
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column)
                places.push_back(QPoint(60 + column * 100, 60 + row * 100));
        TarnelOperations::FixtureSettings settings;
        ASSERT_TRUE(VeskoOperations::prepareFixtureCreation(key, settings));
        settings.userNumber = UsageTracker::peekUserNumber(Fixture::_getArrayId());
        TarnelOperations::FixtureInstanceSettings place;
        place.spaceId = hall;
        edit([&](TimelineBuilder::Operations& operations) {
            const auto made = TarnelOperations::createFixtures(places, settings, place, {}, operations);
            for (const auto& entry : made.fixtures)
                fixtures.push_back(entry.fixtureId);
        });
        ASSERT_EQ(fixtures.size(), places.size());
        edit([&](TimelineBuilder::Operations& operations) {
            FixtureSamplers::refreshForSpaces(
                UsageTracker::getSubSpaces(0, UsageTracker::SubSpaceMode::Descendants, true), operations);
        });
        std::map<std::uint32_t, std::int32_t> orders;
        for (const std::uint32_t id : fixtures)
            orders[id] = std::int32_t(orders.size()) + 1;
        ASSERT_TRUE(push(new SetFixtureOrderCommand(services(), orders)));
    }

    // A short grey video, imported: the library offers it as a preset.
    void importClip()
    {
        ASSERT_TRUE(m_media.isValid());
        TestMedia::VideoSpec spec;
        spec.frameCount = 20;
        const QString clip = m_media.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(TestMedia::writeVideo(clip, spec));
        ASSERT_TRUE(push(new ImportMediaClipCommand(QStringList{clip}, m_engine.services().commandServices())));
        TimelineBuilder::waitUntilIdle(nullptr);
    }

    // The first preset of each element type the library offers for which
    // `wanted` holds, each painted on the hall's row in a slot of its own of
    // a new timeline scene of the hall, as the painter paints it.
    std::vector<Effect> paint(const std::function<bool(const TimelineEl&)>& wanted)
    {
        const VeskoPresetLibrary& library = m_engine.presetLibrary();
        TimelineElementPainterParameters& painter = m_engine.timelineElementPainter().parameters();
        std::vector<CreateTimelineElementsCommand::Element> elements;
        std::vector<Effect> painted;
        std::set<std::int32_t> types;
        for (const PresetTemplates::Library::Entry& entry : library.entries()) {
            painter.setPresetTemplateId(entry.id);
            CreateTimelineElementsCommand::Element element;
            element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
            element.element.assignParameters(painter.values());
            const std::int32_t type = element.element.getType();
            if (!wanted(element.element) || !types.insert(type).second)
                continue;
            element.start = std::int32_t(elements.size()) * EffectSlot;
            element.end = element.start + EffectLength;
            elements.push_back(element);
            painted.push_back({entry.factory->getName().toStdString(), type,
                               type == TimelineElMedia || showsLight(entry.icon.pixmap(QSize(64, 16)).toImage())});
        }
        edit([&](TimelineBuilder::Operations&) {
            SpaceLocation at;
            at.spaceId = hall;
            at.position = QPointF(40, 40);
            sceneId = VeskoOperations::createTimelineScene(at);
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
            Archive::editObject<Timeline>(timelineId)->setLength(std::int32_t(elements.size()) * EffectSlot);
        });
        EXPECT_TRUE(push(new CreateTimelineElementsCommand(timelineId, elements)));
        takeUpBuilderWork(m_engine);
        return painted;
    }

    CommandServices services()
    {
        return CommandServices(m_engine.services().selectionManager()).withPatchCache(&m_engine.patchCache());
    }
    bool push(QUndoCommand* command) { return m_engine.services().undoFramework().push(command); }

    // One committed edit, as the program ends it; its rebuild work queued.
    void edit(const std::function<void(TimelineBuilder::Operations&)>& work)
    {
        TimelineBuilder::Operations operations;
        {
            Archive::EditContext transaction(Archive::getCurrentDatabase());
            work(operations);
            transaction.commit();
        }
        m_engine.onArchiveEdit();
        TimelineBuilder::queueOperations(operations);
        TimelineBuilder::waitUntilIdle(nullptr);
    }

    static bool showsLight(const QImage& picture) { return litPixels(picture) > 0; }

    std::uint32_t hall = NoId;
    std::uint32_t sceneId = NoId;
    std::uint32_t timelineId = NoId;
    std::vector<std::uint32_t> fixtures;

private:
    static bool mixesColour(const FixtureModelElement& element)
    {
        const auto has = [&](std::uint32_t function) { return element.parameters.count(function) != 0; };
        return has(FunctionCyan) && has(FunctionMagenta) && has(FunctionYellow);
    }
    // A par: one element, and it mixes colour.
    // A DMX par: a scene started in its space drives a DALI fixture only
    // through the timeline's DALI elements, so frame effects painted on one
    // would show in the timeline editor alone.
    static bool isPar(const FixtureModel& model)
    {
        return model.getDaliColourKind() == Fixture::NotDali && model.getElements().size() == 1
               && mixesColour(model.getElements().front());
    }

    VeskoAppEngine& m_engine;
    QTemporaryDir m_media;
};

} // namespace AppTest
