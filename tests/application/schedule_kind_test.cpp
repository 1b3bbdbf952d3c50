// The schedule kind of events on a real project: events of scenes and of
// tags of every ready-made tag-set kind, the tags' own automatic-schedule
// events among them; and the hand-over of an event to an event editor.

#include "application/schedule_project.h"
#include "helpers/schedule/scheduled_event_editor.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/complex_schedule_tag.h"
#include "operations/tag_owned_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ScheduleKindTestFile {

// Checks the kind number reported for an event: the tag set's type when the event is the tag's
// own, and 255 for events made by hand on a scene or tag and for an event whose tag can't be
// found. The fixture gets a tag's own event from the archive, and kindOf reads the committed event
// back before asking for its kind. The last test needs no project: a recording subclass shows
// which setEvent and reloadEvent calls reach the editor's hooks.
const QDateTime Monday(QDate(2026, 3, 2), QTime(18, 0), Qt::UTC);

class ScheduleKind : public AppTest::ScheduleProject
{
protected:
    // The tag's own event (one of an opening-times tag's list).
    std::uint32_t ownEvent(std::uint32_t tagId) const
    {
        const auto tag = Archive::findCommittedObject<Tag>(tagId);
        if (const auto* single = dynamic_cast<const AutoScheduledObject*>(tag.get()))
            return single->getEventId();
        // A null tag also casts to null, so a tag not found, a tag of neither class and an empty
        // list all end in 0xFFFFFFFF, the value tagWithOwnEvent skips.
        const auto* list = dynamic_cast<const ComplexAutoScheduledObject*>(tag.get());
        return list && !list->eventIds.empty() ? list->eventIds.front() : 0xFFFFFFFFu;
    }
    // The first tag of the set that has an event of its own.
    std::uint32_t tagWithOwnEvent(std::uint32_t tagSetId) const
    {
        for (const std::uint32_t tag : Archive::findCommittedObject<TagSet>(tagSetId)->getTagIds()) {
            if (ownEvent(tag) != 0xFFFFFFFFu)
                return tag;
        }
        return 0xFFFFFFFFu;
    }
    std::uint8_t kindOf(std::uint32_t eventId) const
    {
        const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
        EXPECT_TRUE(event) << eventId;
        // EXPECT_TRUE records a failure but carries on, so the null case still needs a return
        // value here.
        return event ? scheduledTagSetType(*event) : 0;
    }
};

TEST_F(ScheduleKind, FollowsTheTagSetKindAndTheTagsOwnEvents)
{
    const std::uint32_t scene = makeScene();
    struct Case
    {
        std::string name;
        std::uint32_t eventId;
        std::uint8_t kind;
    };
    std::vector<Case> cases{{"scene", makeEvent(Scene::_getArrayId(), scene, Monday, 3600), 255}};
    for (const TagSet::Type type : {TagSet::Occupancy, TagSet::Emergency, TagSet::Custom}) {
        const std::uint32_t tag = firstTag(makeTagSet(type));
        cases.push_back({"user event of set kind " + std::to_string(type),
                         makeEvent(Tag::_getArrayId(), tag, Monday, 3600), 255});
    }
    for (const TagSet::Type type : {TagSet::DayNight, TagSet::TwentyFourHourRhythm, TagSet::TypeOfDay,
                                    TagSet::Season, TagSet::OpeningTimes}) {
        const std::uint32_t tag = tagWithOwnEvent(makeTagSet(type));
        // Stops the test before the cases below hang an event on the id 0xFFFFFFFF.
        ASSERT_NE(tag, 0xFFFFFFFFu) << int(type);
        cases.push_back({"own event of set kind " + std::to_string(type), ownEvent(tag), std::uint8_t(type)});
        // The same tag carries both events, so the differing kinds come from whose event it is,
        // not from the tag or its set.
        cases.push_back({"user event on a tag of set kind " + std::to_string(type),
                         makeEvent(Tag::_getArrayId(), tag, Monday, 3600), 255});
    }
    cases.push_back({"tag that is gone", makeEvent(Tag::_getArrayId(), 999, Monday, 3600), 255});
    for (const Case& c : cases) {
        EXPECT_EQ(kindOf(c.eventId), c.kind) << c.name;
        const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(c.eventId);
        EXPECT_EQ(isTagScheduleEvent(*event), c.kind != 255) << c.name;
    }

    // An opening period counts only while its tag lists it.
    const std::uint32_t openTag = tagWithOwnEvent(makeTagSet(TagSet::OpeningTimes));
    const std::uint32_t period = ownEvent(openTag);
    EXPECT_EQ(kindOf(period), 4);
    // Only the list entry goes. kindOf must still find the event itself, whose kind then falls
    // from 4, the value of OpeningTimes, to 255.
    edit([&] { Archive::editObject<ComplexScheduleTag>(openTag)->removeEventId(period); });
    EXPECT_EQ(kindOf(period), 255);
}

// Counts what the hand-over calls.
class CountingEditor : public ScheduledEventEditor
{
public:
    using ScheduledEventEditor::ScheduledEventEditor;

    int prepared = 0;
    int reset = 0;
    std::vector<Archive::ObjectId> loaded;

protected:
    void prepareForEvent() override { ++prepared; }
    void loadEvent(Archive::ObjectId eventId) override { loaded.push_back(eventId); }
    void resetDefaults() override { ++reset; }
};

TEST(ScheduledEventEditorHandOver, OnlyAChangedEventIsLoadedAgain)
{
    CountingEditor editor;
    EXPECT_EQ(editor.eventId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(editor.kind(), 255);
    EXPECT_FALSE(editor.instanceDate().isValid());
    editor.reloadEvent(); // no event yet: nothing to load
    EXPECT_TRUE(editor.loaded.empty());

    const QDate date(2026, 3, 4);
    editor.setEvent(7, 255, date);
    // An identical second call prepares again but neither resets nor loads, hence 2 prepared
    // against 1 reset and 1 load.
    editor.setEvent(7, 255, date);
    EXPECT_EQ(editor.prepared, 2);
    EXPECT_EQ(editor.reset, 1);
    EXPECT_EQ(editor.loaded, std::vector<Archive::ObjectId>{7});

    struct Change
    {
        Archive::ObjectId id;
        std::uint8_t kind;
        QDate date;
    };
    // Each step changes one value from the call before: the id 7 to 8, the kind 255 to 4, then the
    // date to an invalid one. Each change alone must load, giving 2 + 3 = 5 prepared and 1 + 3 = 4
    // resets.
    for (const Change& c : {Change{8, 255, date}, Change{8, 4, date}, Change{8, 4, QDate()}})
        editor.setEvent(c.id, c.kind, c.date);
    EXPECT_EQ(editor.prepared, 5);
    EXPECT_EQ(editor.reset, 4);
    EXPECT_EQ(editor.loaded, (std::vector<Archive::ObjectId>{7, 8, 8, 8}));
    EXPECT_EQ(editor.kind(), 4);
    EXPECT_FALSE(editor.instanceDate().isValid());

    // Reloading skips the comparison with the current event: 8 is loaded once more, as the fifth
    // entry, though nothing has changed.
    editor.reloadEvent();
    EXPECT_EQ(editor.loaded.back(), 8u);
    EXPECT_EQ(editor.loaded.size(), 5u);
}

} // namespace ScheduleKindTestFile
