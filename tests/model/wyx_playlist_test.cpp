/*
 * Exercises a playlist whose actions live in numbered slots while a separate order lists the slot
 * ids in play sequence. Two ends cut that order into opening, main and closing sections, and
 * looping adds a jump action as the last entry of main. The edit tests insert, remove and move
 * actions, then pass the playlist to one shared consistency check. The stream tests spell out the
 * expected bytes by hand, load them at several versions and feed in damaged binary and text data
 * that must throw.
 */
#include "archive/type_registry.h"
#include "model/media_playback/delay_play_action.h"
#include "model/media_playback/intensity_play_action.h"
#include "model/media_playback/jump_play_action.h"
#include "model/media_playback/media_play_action.h"
#include "model/media_playback/timeline_play_action.h"
#include "model/media_playback/trigger_play_action.h"
#include "model/media_playback/wyx.h"

#include "stream_bytes.h"
#include "support/temp_dir.h"
#include "truncated_streams.h"

#include <QFile>

#include <gtest/gtest.h>

using TestBytes::Bytes;
using namespace Wyx;

namespace WyxPlaylistTestFile {

// The media id is a recognisable mark for the tests; it is unrelated to the slot id the playlist
// assigns, which changes meaning when a slot is reused.
MediaPlayAction media(std::uint32_t id)
{
    MediaPlayAction action;
    action.mediaId = id;
    return action;
}

// Goes from play position to slot id to action. The cast checks no kind, so the position must hold
// a media action, not the loop jump; a position past the order throws from at().
std::uint32_t mediaIdAt(const Playlist& playlist, std::uint32_t position)
{
    return static_cast<const MediaPlayAction*>(playlist.action(playlist.getOrder().at(position)))->mediaId;
}

// The invariants every edit keeps.
void expectConsistent(const Playlist& playlist)
{
    // The opening is [0, openingEnd), main is [openingEnd, mainEnd) and closing is the rest. These
    // are assertions because the lines below index by the ends; a failure leaves this helper, not
    // the calling test.
    ASSERT_LE(playlist.getOpeningEnd(), playlist.getMainEnd());
    ASSERT_LE(playlist.getMainEnd(), playlist.getOrder().size());
    std::set<std::uint32_t> seen;
    for (std::uint32_t id : playlist.getOrder()) {
        EXPECT_TRUE(playlist.hasAction(id));
        // insert() reports false for an id already seen, so a slot listed twice in the order fails
        // here.
        EXPECT_TRUE(seen.insert(id).second);
    }
    if (playlist.isLooping()) {
        // Main must hold at least the jump. This also keeps the unsigned mainEnd - 1 below from
        // wrapping round at zero.
        ASSERT_GT(playlist.getMainEnd(), playlist.getOpeningEnd());
        const PlayAction* last = playlist.action(playlist.getOrder()[playlist.getMainEnd() - 1]);
        ASSERT_EQ(last->kind(), PlayAction::Jump);
        // The target is an absolute position in the order, so an edit that changes the opening's
        // length has to update the jump as well.
        EXPECT_EQ(static_cast<const JumpPlayAction*>(last)->targetPosition, std::int32_t(playlist.getOpeningEnd()));
    }
}

class Recorder : public PlaylistVisitor
{
public:
    // The 0x1000 bit marks a jump while keeping its slot id: a jump in slot 0 is recorded as
    // 0x1000. The mark is clear as long as slot ids stay below that value.
    void visit(JumpPlayAction&) override { visited.push_back(currentActionId | 0x1000); }
    void visit(MediaPlayAction&) override { visited.push_back(currentActionId); }
    std::vector<std::uint32_t> visited;
};


TEST(WyxPlaylist, IdsAreReused)
{
    Playlist playlist;
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(playlist.insertAction(media(10 + i), Playlist::Main, Playlist::NoPosition), i);
    EXPECT_EQ(playlist.getOrder(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(playlist.getMainEnd(), 3u);
    // The second removal of the same id returns false: the slot still exists but is empty, so it
    // has no action and leaves nothing in the order.
    EXPECT_TRUE(playlist.removeAction(1));
    EXPECT_FALSE(playlist.removeAction(1));
    EXPECT_FALSE(playlist.hasAction(1));
    EXPECT_EQ(playlist.action(1), nullptr);
    playlist.insertAction(media(20), Playlist::Main, Playlist::NoPosition);
    // The new action took freed slot 1 but was appended to the order, so ids do not follow play
    // sequence. The slot count stays at 3 because no slot was added.
    EXPECT_EQ(playlist.getOrder(), (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_EQ(playlist.slotCount(), 3u);

    try {
        // Slots 0 to 2 exist, so 3 is the first id out of range. That throws, whereas an empty
        // slot within range gives a null pointer.
        playlist.action(3);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "actionId out of range");
    }
    // The const reference picks the const overload of action(), which has to refuse a bad id in
    // the same way.
    const Playlist& constant = playlist;
    EXPECT_THROW(constant.action(99), std::runtime_error);
    EXPECT_FALSE(playlist.replaceAction(3, media(1)));
    EXPECT_TRUE(playlist.replaceAction(1, media(77)));
    // Position 2 holds slot 1 in the order {0, 2, 1}. Replacing an action changes the slot's
    // content and leaves its place in the order alone.
    EXPECT_EQ(mediaIdAt(playlist, 2), 77u);
    expectConsistent(playlist);
}

TEST(WyxPlaylist, SectionsAndLoop)
{
    Playlist playlist;
    playlist.insertAction(media(1), Playlist::Opening, 0);
    // A position past the section's end means its end, so media 2 follows media 1.
    playlist.insertAction(media(2), Playlist::Opening, 99);
    playlist.insertAction(media(3), Playlist::Main, 0);
    playlist.setLooping(true);
    // Looping twice must not add a second jump: the order below has 4 entries, three media actions
    // and one jump.
    playlist.setLooping(true);
    expectConsistent(playlist);
    // The size leaves out the loop jump, although main spans two entries of the order here.
    EXPECT_EQ(playlist.sectionSize(Playlist::Main), 1u);
    EXPECT_EQ(playlist.getOrder().size(), 4u);

    // A new opening action moves the loop jump's target with the main start.
    const std::uint32_t result = playlist.insertAction(media(4), Playlist::Opening, 0);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(playlist.getOpeningEnd(), 3u);
    expectConsistent(playlist);
    // Position 0 is media 4, just inserted. Removing it pulls both section ends and the jump
    // target back by one.
    EXPECT_TRUE(playlist.removeAction(playlist.getOrder()[0]));
    EXPECT_EQ(playlist.getOpeningEnd(), 2u);
    expectConsistent(playlist);

    // Main inserts land before the jump; closing inserts after it.
    EXPECT_EQ(playlist.insertAction(media(5), Playlist::Main, 99), 1u);
    // The value returned is the position within the section, not the slot id or the place in the
    // whole order: the first closing action gives 0 although others precede it.
    EXPECT_EQ(playlist.insertAction(media(6), Playlist::Closing, 99), 0u);
    expectConsistent(playlist);
    EXPECT_EQ(playlist.sectionActionIds(Playlist::Main).size(), 2u);
    EXPECT_EQ(playlist.sectionSize(Playlist::Closing), 1u);
    EXPECT_EQ(playlist.sectionSize(static_cast<Playlist::Section>(7)), 0u);

    Recorder recorder;
    playlist.visitSection(Playlist::Main, recorder);
    // Visiting includes the jump that sectionSize() and sectionActionIds() leave out, hence two
    // media actions plus one.
    ASSERT_EQ(recorder.visited.size(), 3u);
    EXPECT_GE(recorder.visited.back(), 0x1000u) << "the main section ends with the jump";

    playlist.setLooping(false);
    expectConsistent(playlist);
    EXPECT_EQ(playlist.sectionSize(Playlist::Main), 2u);
    // Media 1 and 2 remain in the opening, 3 and 5 in main and 6 in closing; only the jump is
    // gone.
    EXPECT_EQ(playlist.getOrder().size(), 5u);
}

TEST(WyxPlaylist, LoopOnEmptyMain)
{
    Playlist playlist;
    playlist.setLooping(true);
    EXPECT_EQ(playlist.sectionSize(Playlist::Main), 0u);
    EXPECT_TRUE(playlist.sectionActionIds(Playlist::Main).empty());
    Recorder recorder;
    playlist.visitSection(Playlist::Main, recorder);
    // The jump is the first action stored, so it has slot 0 and is recorded as 0 | 0x1000.
    EXPECT_EQ(recorder.visited, (std::vector<std::uint32_t>{0x1000}));
    // Visiting All adds nothing to the recorder, even though the order holds the jump; it is no
    // shorthand for visiting each section.
    playlist.visitSection(Playlist::All, recorder);
    EXPECT_EQ(recorder.visited.size(), 1u);
    playlist.setLooping(false);
    EXPECT_TRUE(playlist.getOrder().empty());
    EXPECT_FALSE(playlist.hasAction(0));
    playlist.insertAction(media(1), Playlist::Main, 0);
    // Ending the loop freed slot 0, and the next insert takes it again.
    EXPECT_EQ(playlist.getOrder(), (std::vector<std::uint32_t>{0}));
}

// Turning the looping off takes away only a jump found at the end of the main
// section; a stored playlist whose last main action is the user's keeps it.
TEST(WyxPlaylist, LoopOffNeverRemovesUserActions)
{
    Playlist stored;
    stored.insertAction(media(1), Playlist::Main, 0);
    stored.insertAction(media(2), Playlist::Main, 1);
    // Setting the bit directly bypasses setLooping(), which is what would add the jump.
    stored.flags |= Playlist::Loop; // as a file may hold it: no jump
    Playlist playlist;
    TestBytes::loadFrom(playlist, TestBytes::saveToBytes(stored), 791);
    // Both actions count: the size may leave out an entry only if it really is the jump, not
    // merely because the Loop flag is set.
    EXPECT_EQ(playlist.sectionSize(Playlist::Main), 2u);
    playlist.setLooping(false);
    EXPECT_FALSE(playlist.isLooping());
    EXPECT_EQ(playlist.getOrder().size(), 2u);
    EXPECT_EQ(mediaIdAt(playlist, 1), 2u);

    // Removing the loop jump itself ends the looping.
    Playlist looping;
    looping.insertAction(media(1), Playlist::Main, 0);
    looping.setLooping(true);
    // With one media action at position 0, the jump is at position 1.
    EXPECT_TRUE(looping.removeAction(looping.getOrder()[1]));
    EXPECT_FALSE(looping.isLooping());
    expectConsistent(looping);
}

TEST(WyxPlaylist, MovesKeepSectionsRight)
{
    // Opening [1 2], main [3 4 jump], closing [5].
    Playlist playlist;
    playlist.insertAction(media(1), Playlist::Opening, 9);
    playlist.insertAction(media(2), Playlist::Opening, 9);
    playlist.insertAction(media(3), Playlist::Main, 9);
    playlist.insertAction(media(4), Playlist::Main, 9);
    playlist.insertAction(media(5), Playlist::Closing, 9);
    playlist.setLooping(true);
    expectConsistent(playlist);

    // Within a section; a position beyond its end is its last position.
    const std::uint32_t id3 = playlist.getOrder()[2];
    // Main goes from [3 4 jump] to [4 3 jump]: the last position open to an action is the one
    // before the jump.
    EXPECT_TRUE(playlist.moveAction(id3, Playlist::Main, 99));
    EXPECT_EQ(mediaIdAt(playlist, 3), 3u);
    expectConsistent(playlist);

    // Across sections: the ends move with the action.
    const std::uint32_t id1 = playlist.getOrder()[0];
    // The order becomes opening [2], main [4 3 jump], closing [1 5]. Both ends drop by one, so
    // media 1 now sits exactly at mainEnd.
    EXPECT_TRUE(playlist.moveAction(id1, Playlist::Closing, 0));
    EXPECT_EQ(playlist.getOpeningEnd(), 1u);
    EXPECT_EQ(playlist.sectionSize(Playlist::Closing), 2u);
    EXPECT_EQ(mediaIdAt(playlist, playlist.getMainEnd()), 1u);
    expectConsistent(playlist);

    // Coming back from closing raises only the main end: opening [2], main [1 4 3 jump], closing
    // [5].
    EXPECT_TRUE(playlist.moveAction(id1, Playlist::Main, 0));
    EXPECT_EQ(playlist.sectionSize(Playlist::Main), 3u);
    EXPECT_EQ(mediaIdAt(playlist, playlist.getOpeningEnd()), 1u);
    expectConsistent(playlist);

    // Absolute moves join the section they land in.
    EXPECT_TRUE(playlist.moveAction(id1, Playlist::All, 0));
    EXPECT_EQ(playlist.getOpeningEnd(), 2u);
    EXPECT_EQ(mediaIdAt(playlist, 0), 1u);
    expectConsistent(playlist);

    // The loop jump is not moved by hand; unknown ids and sections change nothing.
    const std::vector<std::uint32_t> before = playlist.getOrder();
    EXPECT_FALSE(playlist.moveAction(playlist.getOrder()[playlist.getMainEnd() - 1], Playlist::Closing, 0));
    EXPECT_FALSE(playlist.moveAction(99, Playlist::Main, 0));
    EXPECT_FALSE(playlist.moveAction(id1, static_cast<Playlist::Section>(5), 0));
    EXPECT_EQ(playlist.getOrder(), before);
}

// Moving into a section that holds nothing must not count below zero.
TEST(WyxPlaylist, MoveIntoEmptySections)
{
    for (Playlist::Section section : {Playlist::Opening, Playlist::Main, Playlist::Closing}) {
        SCOPED_TRACE(section);
        Playlist playlist;
        playlist.insertAction(media(1), Playlist::Main, 0);
        playlist.insertAction(media(2), Playlist::Main, 1);
        // Both actions start in main, so testing main as the empty target means clearing it first,
        // one action to each neighbouring section.
        if (section == Playlist::Main) {
            playlist.moveAction(playlist.getOrder()[0], Playlist::Opening, 0);
            playlist.moveAction(playlist.getOrder()[1], Playlist::Closing, 0);
            ASSERT_EQ(playlist.sectionSize(Playlist::Main), 0u);
        }
        // Position 1 is media 2 in each round: still in main for the opening and closing cases, in
        // closing for the main case.
        const std::uint32_t id = playlist.getOrder()[1];
        EXPECT_TRUE(playlist.moveAction(id, section, Playlist::NoPosition));
        EXPECT_EQ(playlist.sectionActionIds(section).back(), id);
        expectConsistent(playlist);
    }
    Playlist looping;
    looping.insertAction(media(1), Playlist::Closing, 0);
    looping.setLooping(true);
    // The jump alone makes up main here, and back() is the closing action behind it. Moving it
    // gives main [1 jump], with the jump still last.
    EXPECT_TRUE(looping.moveAction(looping.getOrder().back(), Playlist::Main, 5));
    EXPECT_EQ(looping.sectionSize(Playlist::Main), 1u);
    expectConsistent(looping);
}

TEST(WyxPlaylist, SectionFlags)
{
    Playlist playlist;
    EXPECT_TRUE(playlist.hasSection(Playlist::Main));
    EXPECT_FALSE(playlist.hasSection(Playlist::Opening));
    // The result tells whether anything changed: enabling twice gives false, and so does enabling
    // main, which counts as present without a flag of its own.
    EXPECT_TRUE(playlist.enableSection(Playlist::Opening));
    EXPECT_FALSE(playlist.enableSection(Playlist::Opening));
    EXPECT_FALSE(playlist.enableSection(Playlist::Main));
    playlist.insertAction(media(1), Playlist::Opening, 0);
    // A section that holds an action cannot be disabled; the empty closing section below can.
    EXPECT_FALSE(playlist.disableSection(Playlist::Opening));
    EXPECT_TRUE(playlist.hasSection(Playlist::Opening));
    EXPECT_TRUE(playlist.enableSection(Playlist::Closing));
    EXPECT_TRUE(playlist.disableSection(Playlist::Closing));
    playlist.setOption(true);
    // The whole value is compared, so a closing bit left behind would show.
    EXPECT_EQ(playlist.flags, std::uint32_t(Playlist::OpeningSection | Playlist::Option));
    playlist.setOption(false);
    EXPECT_EQ(playlist.flags, std::uint32_t(Playlist::OpeningSection));
}

TEST(WyxPlaylist, ActionProperties)
{
    struct Case
    {
        std::unique_ptr<PlayAction> action;
        PlayAction::Kind kind;
        bool immediate;
    };
    Case cases[] = {
        {std::make_unique<JumpPlayAction>(), PlayAction::Jump, true},
        {std::make_unique<MediaPlayAction>(), PlayAction::Media, false},
        {std::make_unique<DelayPlayAction>(), PlayAction::Delay, false},
        {std::make_unique<TriggerPlayAction>(), PlayAction::Trigger, true},
        {std::make_unique<TimelinePlayAction>(), PlayAction::Timeline, true},
        {std::make_unique<IntensityPlayAction>(), PlayAction::Intensity, true},
    };
    // The codes run on from 357 in the order of the cases, so the array must stay in code order:
    // jump 357, media 358, up to intensity 362. The stream tests below write the same codes.
    std::uint32_t code = 357;
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->kind(), c.kind);
        EXPECT_EQ(c.action->isImmediate(), c.immediate);
        EXPECT_EQ(c.action->getInstanceTag(), code);
        EXPECT_EQ(Archive::createObjectAs<PlayAction>(code)->getInstanceTag(), code);
        EXPECT_EQ(c.action->clone()->getInstanceTag(), code);
        ++code;
    }
    EXPECT_THROW(Archive::createObjectOfType(356, typeid(PlayAction)), std::exception);

    IntensityPlayAction intensity;
    intensity.setLevel(40);
    // A level of 101 is ignored rather than cut to a limit: the earlier 40 stays.
    intensity.setLevel(101);
    EXPECT_EQ(intensity.getLevel(), 40u);
    TimelinePlayAction timeline;
    const char* texts[] = {"Start", "Stop", "Toggle", ""};
    for (std::int32_t mode = 0; mode < 4; ++mode) {
        timeline.mode = mode;
        EXPECT_EQ(timeline.modeText(), texts[mode]);
    }
    // The default is the largest std::int32_t, so a jump that was never given a target does not
    // point at position 0.
    EXPECT_EQ(JumpPlayAction().targetPosition, 0x7FFFFFFF);
}


// Fills each kind of field and action once for the stream tests. Slots 0 to 4 go to media, delay,
// trigger, timeline and intensity; media 6 takes slot 5 and is removed, so the loop jump reuses
// that slot. Changing the order of these inserts changes the expected bytes.
Playlist sample()
{
    Playlist playlist;
    playlist.userObjectId = UserObjectId(4, "Lobby");
    playlist.smallSetting = -2;
    playlist.linkedId = 9;
    playlist.byteSetting = 7;
    playlist.numberA = 1500;
    playlist.refId = 3;
    playlist.refUuid = QUuid("{11111111-2222-3333-4444-555555555555}");
    playlist.refText = "ref";
    playlist.colour = 0xFF102030;
    playlist.insertAction(media(5), Playlist::Opening, 0);
    DelayPlayAction delay;
    delay.delay = 250;
    playlist.insertAction(delay, Playlist::Main, 0);
    TriggerPlayAction trigger;
    trigger.targetName = "Go";
    trigger.targetNumber = 2;
    playlist.insertAction(trigger, Playlist::Main, 9);
    TimelinePlayAction timeline;
    timeline.targetName = "TL";
    timeline.targetNumber = 1;
    timeline.mode = TimelinePlayAction::Toggle;
    playlist.insertAction(timeline, Playlist::Closing, 0);
    IntensityPlayAction intensity;
    intensity.setLevel(55);
    playlist.insertAction(intensity, Playlist::Closing, 9);
    playlist.insertAction(media(6), Playlist::Main, 9);
    playlist.removeAction(playlist.getOrder()[playlist.getMainEnd() - 1]); // leaves an empty slot
    playlist.setLooping(true);
    return playlist;
}


TEST(WyxPlaylist, StreamForms)
{
    const Playlist playlist = sample();
    const QByteArray bytes = TestBytes::saveToBytes(playlist);

    // Written out field by field, because a save and load round trip alone would not notice a
    // layout changed alike in writer and reader.
    Bytes expected;
    // 0xFE is smallSetting -2 as one byte. The flags hold Loop alone although opening and closing
    // have actions: inserting does not set the section flags.
    expected.tag(441).u32(4).str("Lobby").u8(0xFE).u32(9).u8(7).u32(Playlist::Loop).i32(1500);
    // Six slots follow in slot order, not play order, each as its action's code and then that
    // action's own fields.
    expected.tag(6).u32(6);
    expected.tag(358).u32(5);
    expected.tag(359).i32(250);
    expected.tag(360).str("Go").u32(2);
    expected.tag(361).str("TL").u32(1).i32(2);
    expected.tag(362).u32(55);
    expected.tag(357).i32(1); // the loop jump took the freed slot
    // The play order as slot ids: opening 0, main 1 2 5 with the jump last, closing 3 4. The ends
    // 1 and 4 follow from that.
    expected.tag(6).u32(6).u32(0).u32(1).u32(2).u32(5).u32(3).u32(4);
    expected.u32(1).u32(4);
    // refId comes first, then the uuid as one 32-bit and two 16-bit numbers and eight single
    // bytes, the last six of them from the loop.
    expected.u32(3).u32(0x11111111).u16(0x2222).u16(0x3333).u8(0x44).u8(0x44);
    for (int i = 0; i < 6; ++i)
        expected.u8(0x55);
    expected.str("ref").u32(0xFF102030);
    EXPECT_EQ(bytes, expected.data);

    Playlist loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    EXPECT_EQ(TestBytes::saveToBytes(loaded), bytes);
    expectConsistent(loaded);
    TestBytes::expectEveryTruncationFails<Playlist>(bytes, 791);

    // The text form tells the play actions apart although they share a name.
    Playlist viaText;
    TestBytes::textRoundTrip(playlist, viaText);
    EXPECT_EQ(TestBytes::saveToBytes(viaText), bytes);

    // A clone owns copies of the actions.
    auto copy = playlist.clone();
    auto& cloned = static_cast<Playlist&>(*copy);
    EXPECT_EQ(cloned.getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(cloned), bytes);
    // Slot 0 is the opening media action. If the clone shared its pointers, the original would
    // read 99 below instead of 5.
    static_cast<MediaPlayAction*>(cloned.action(0))->mediaId = 99;
    EXPECT_EQ(static_cast<const MediaPlayAction*>(playlist.action(0))->mediaId, 5u);
}

TEST(WyxPlaylist, OlderStreams)
{
    // The part both older versions share, appended to the builder passed in, which is returned so
    // that more fields can be chained. Tag 18 stands for an empty slot; neither stream starts with
    // the 441 tag.
    const auto body = [](Bytes& b) -> Bytes& {
        return b.u8(0).u32(0xFFFFFFFF).u8(0).u32(0).i32(2000).tag(6).u32(2).tag(358).u32(8).tag(18)
            .tag(6).u32(1).u32(0).u32(0).u32(1);
    };
    Bytes v190;
    v190.u32(12).str("Old");
    body(v190);
    Playlist old;
    // A value set beforehand shows that loading a stream without a colour resets it to opaque
    // black instead of leaving it as it was.
    old.colour = 1;
    TestBytes::loadFrom(old, v190.data, 190);
    EXPECT_EQ(old.userObjectId, UserObjectId(12, "Old"));
    EXPECT_EQ(old.refId, 0xFFFFFFFFu);
    EXPECT_TRUE(old.refUuid.isNull());
    EXPECT_EQ(old.colour, 0xFF000000u);
    EXPECT_TRUE(old.hasAction(0));
    EXPECT_FALSE(old.hasAction(1));

    Bytes v195;
    v195.u32(12).str("Old");
    // This version carries refId, uuid and text after the section ends, but still no colour.
    body(v195).u32(5).u32(0).u16(0).u16(0).u32(0).u32(0).str("r");
    Playlist middle;
    TestBytes::loadFrom(middle, v195.data, 195);
    EXPECT_EQ(middle.refId, 5u);
    EXPECT_EQ(middle.colour, 0xFF000000u);
}

// Section ends beyond the order, and orders naming empty, missing or repeated
// slots, are load errors rather than playlists that crash later.
TEST(WyxPlaylist, InconsistentStreamsAreRefused)
{
    struct Case
    {
        std::vector<std::uint32_t> order;
        std::uint32_t openingEnd;
        std::uint32_t mainEnd;
    };
    // The stream has slot 0 filled and slot 1 empty. In turn: opening end past main end, main end
    // past the order, slot 0 listed twice, empty slot 1 listed, and slot 5 that does not exist.
    const Case cases[] = {
        {{0}, 1, 0}, {{0}, 0, 2}, {{0, 0}, 0, 2}, {{1}, 0, 1}, {{5}, 0, 1},
    };
    for (const Case& c : cases) {
        Bytes bytes;
        bytes.tag(441).u32(0).str("").u8(0).u32(0).u8(0).u32(0).i32(0);
        bytes.tag(6).u32(2).tag(358).u32(1).tag(18).tag(6).u32(std::uint32_t(c.order.size()));
        for (std::uint32_t id : c.order)
            bytes.u32(id);
        // The fields around the order and ends follow the layout of the current stream, so each
        // case is at odds only in those values.
        bytes.u32(c.openingEnd).u32(c.mainEnd).u32(0).u32(0).u16(0).u16(0).u32(0).u32(0).str("").u32(0);
        Playlist playlist;
        EXPECT_THROW(TestBytes::loadFrom(playlist, bytes.data, 791), std::exception);
    }
    // A stored action code from another family is refused too.
    Bytes foreign;
    foreign.tag(441).u32(0).str("").u8(0).u32(0).u8(0).u32(0).i32(0).tag(6).u32(1).tag(350);
    Playlist playlist;
    EXPECT_THROW(TestBytes::loadFrom(playlist, foreign.data, 791), std::exception);
}

// The code written beside a shared name must be one registered under that
// name and of the family the reader expects.
TEST(WyxPlaylist, TamperedTextCodesAreRefused)
{
    Playlist playlist;
    playlist.userObjectId = UserObjectId(1, "P");
    playlist.insertAction(media(3), Playlist::Main, 0);
    TestSupport::TempDir dir;
    const QString path = dir.file("playlist.tarnt");
    {
        Archive::TextOutStream out;
        out.open(path);
        out.beginTag(Playlist::_getClassTag(), true);
        playlist.save(out);
        out.endTag(Playlist::_getClassTag());
        out.close();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    const QByteArray marker = QStringLiteral("code=\"358\"").toUtf8();
    // The same text as UTF-16 bytes. The marker is plain ASCII, so its UTF-8 length equals the
    // number of UTF-16 units: 10 characters make 20 bytes.
    const QByteArray utf16Marker = QByteArray(reinterpret_cast<const char*>(QStringLiteral("code=\"358\"").utf16()),
                                              marker.size() * 2);
    const bool wide = original.contains(utf16Marker);
    // Without either form in the file the replacement below would alter nothing, and the load
    // would be of an untouched playlist.
    ASSERT_TRUE(wide || original.contains(marker));

    for (const char* replacement : {"code=\"350\"", "code=\"336\"", "code=\"x\"", "code=\"99999\""}) {
        SCOPED_TRACE(replacement);
        const QString text = QString::fromLatin1(replacement);
        const QByteArray to = wide ? QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)
                                   : text.toUtf8();
        // Each round starts from the original bytes, as the marker is gone once it has been
        // replaced.
        QByteArray changed = original;
        changed.replace(wide ? utf16Marker : marker, to);
        QFile out(path);
        // Truncating matters for code="x", which is shorter than the marker: no tail of the
        // previous round's file may remain.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(changed);
        out.close();
        Playlist loaded;
        EXPECT_THROW(
            {
                Archive::TextInStream in;
                in.open(path, Archive::CurrentArchiveVersion);
                in.beginTag(Playlist::_getClassTag());
                loaded.load(in);
                in.endTag(Playlist::_getClassTag());
            },
            std::exception);
    }
}

} // namespace WyxPlaylistTestFile
