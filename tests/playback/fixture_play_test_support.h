#pragma once

// A project for the fixture play-element tests: a temporary database with
// the program's array table, fixture models built in the test, fixtures,
// groups and spaces; an engine on a stepped clock with its own trigger
// manager; and a catcher of the events the engine posts to the application.

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fixture.h"
#include "model/programming/function.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "output/dali_output_event.h"
#include "output/live_output.h"
#include "playback/group_fader.h"
#include "playback/playback_engine.h"
#include "playback_test_support.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace FixturePlayTest {

// The group fader of group 3, where the fixtures of these tests are.
inline constexpr GroupFaderKey Group3 = GroupFader::groupKey(3);

// Takes every event of the types asked for that reaches the application.
class EventCatcher : public QObject
{
public:
    explicit EventCatcher(std::vector<QEvent::Type> types) : m_types(std::move(types))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventCatcher() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Delivers what was posted so far; the copies of the caught events.
    template <class Event>
    std::vector<Event*> take()
    {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance());
        std::vector<Event*> result;
        for (auto& event : m_caught)
            result.push_back(static_cast<Event*>(event.get()));
        m_kept.insert(m_kept.end(), std::make_move_iterator(m_caught.begin()), std::make_move_iterator(m_caught.end()));
        m_caught.clear();
        return result;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QEvent::Type> m_types;
    std::vector<std::unique_ptr<QEvent>> m_caught;
    std::vector<std::unique_ptr<QEvent>> m_kept;
};

// The live-output receiver of the GUI thread: keeps every DALI command.
class DaliReceiver : public QObject
{
public:
    DaliReceiver() { OutputLive::setLiveOutputReceiver(this); }
    ~DaliReceiver() override { OutputLive::setLiveOutputReceiver(nullptr); }

    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DaliOutputEvent::type())
            return QObject::event(event);
        commands.push_back(static_cast<OutputLive::DaliOutputEvent*>(event)->getCommand());
        return true;
    }
    // What arrived since the last call.
    std::vector<Dali::Command> take()
    {
        QCoreApplication::sendPostedEvents(this);
        std::vector<Dali::Command> result;
        result.swap(commands);
        return result;
    }

    std::vector<Dali::Command> commands;
};

class Project : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A model of one element under the id; the element is given its parameters.
    void addModel(Archive::ObjectId id, const FixtureModelElement& element);
    // The element ids of the new fixture; `adjust` changes it before it is added.
    std::vector<std::uint32_t> addFixture(Archive::ObjectId id, Archive::ObjectId modelId,
                                          const std::function<void(Fixture&)>& adjust = {});
    void addGroup(Archive::ObjectId id, const std::vector<Archive::ObjectId>& fixtures);
    void addSpace(Archive::ObjectId id);
    // A controller (model 1) with an Art-Net universe; nothing patched.
    void addArtNetUniverse(Archive::ObjectId controllerId, Archive::ObjectId universeId);
    // The project's audio buses, every slot with the bands.
    void addAudioBuses(std::uint8_t bandCount);

    PlaybackEngine::Context context() { return {&clock, nullptr, &triggers}; }
    // Lets the thread complete passes up to that count (the first starts the thread).
    void runTo(PlaybackEngine& engine, std::uint64_t pass);
    // The engine thread running free with ticks on.
    void runFree(PlaybackEngine& engine);
    // Waits for the commands and the tick after them, then holds the ticks
    // so the test reads playbacks and outputs no tick is writing.
    void settle(PlaybackEngine& engine);
    void finish(PlaybackEngine& engine);

    TestSupport::TempDir folder;
    Archive::DatabaseId db = Archive::NO_ID;
    SteppedClock clock;
    TriggerManager triggers;
};

Parameter makeParameter(Parameter::Type type, std::uint32_t offset, std::uint16_t high = 255);

// Returns once the engine thread has ticked again, false when it did not
// within a generous bound (a hang). The engine time is read relaxed, which
// orders nothing between the threads: whatever orders a caller's changes
// against the tick has to be the engine's own.
bool awaitTick(const PlaybackEngine& engine);

} // namespace FixturePlayTest
