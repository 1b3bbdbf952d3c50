// Background images of a layout are created, deleted, replaced, moved and
// reordered with their owner lists, owner records and resource references:
// undo gives each back where it was.

#include "application/canvas_project.h"
#include "commands/create_background_element_command.h"
#include "commands/delete_background_element_command.h"
#include "commands/offset_background_element_position_command.h"
#include "commands/replace_background_element_command.h"
#include "commands/set_background_element_z_order_command.h"
#include "commands/set_background_image_path_command.h"
#include "model/core/project_properties.h"
#include "operations/capacity_guard.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace BackgroundCommandsTestFile {

class Backgrounds : public AppTest::CanvasProject
{
protected:
    // Returns a copy, so a list read before a command does not change with it.
    std::vector<std::uint32_t> list() const { return properties().backgroundElements; }
    // Builds the selection form the commands take. The 300 bits cover ids 0 to 299, matching the
    // limit that the capacity test reaches.
    Pellin::Bitvector set(std::initializer_list<std::uint32_t> ids) const
    {
        Pellin::Bitvector bits(300);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
    // The element must exist, since the result of the lookup is dereferenced unchecked; after an
    // undone creation the tests use findObject directly.
    QUuid keyOf(std::uint32_t element) const { return Archive::findObject<BackgroundElement>(element)->image; }
    AppTest::CanvasMessages messages;
};

TEST_F(Backgrounds, CreatingCountsOneMoreReferenceAndUndoTakesItBack)
{
    const std::uint32_t first = background(picture(QStringLiteral("plan.png"), QSize(64, 48)), {0, 0});
    const QUuid key = keyOf(first);
    EXPECT_EQ(referencesOf(key), 1u);

    BackgroundElement settings;
    // With a key already set the command refers to the existing resource, so its count goes from 1
    // to 2 and no second resource is made.
    settings.image = key;
    settings.fileName = resourcePath(QStringLiteral("plan.png"));
    settings.scale = 2.5;
    settings.position = QPointF(12, -4);
    QUndoStack stack;
    auto* create = new CreateBackgroundElementCommand(settings, Layout::_getArrayId(), layout, &messages);
    ASSERT_TRUE(create->isValid());
    // Pushing runs redo and gives the stack ownership of the command. The id is read after this,
    // once the element has been created.
    stack.push(create);
    const std::uint32_t second = create->createdId();
    EXPECT_EQ(list(), (std::vector<std::uint32_t>{first, second}));
    EXPECT_EQ(referencesOf(key), 2u);
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(second), (UsageTracker::ObjectRef{23, layout}));
    const auto made = Archive::findObject<BackgroundElement>(second);
    EXPECT_EQ(made->scale, 2.5);
    EXPECT_EQ(made->position, QPointF(12, -4));

    // A path without a key is added to the resources first.
    BackgroundElement unkeyed;
    unkeyed.fileName = picture(QStringLiteral("other.png"), QSize(10, 10), Qt::red);
    // Owner array 0 and index 0 put the element in the project's own list, read back below through
    // the layout properties of ProjectProperties.
    auto* project = new CreateBackgroundElementCommand(unkeyed, 0, 0, &messages);
    stack.push(project);
    const QUuid otherKey = keyOf(project->createdId());
    EXPECT_FALSE(otherKey.isNull());
    EXPECT_EQ(referencesOf(otherKey), 1u);
    const auto projectList = Archive::findObject<ProjectProperties>(0)->getLayoutProperties().backgroundElements;
    EXPECT_EQ(projectList.back(), project->createdId());

    // The project's element is undone first, then the layout's. Both commands stay on the stack,
    // so the single redo below brings back the layout's element alone.
    stack.undo();
    stack.undo();
    EXPECT_EQ(list(), (std::vector<std::uint32_t>{first}));
    EXPECT_EQ(referencesOf(key), 1u);
    EXPECT_FALSE(Archive::findObject<BackgroundElement>(second));
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(second).arrayId, UsageRecords::NoId);
    stack.redo();
    EXPECT_EQ(list(), (std::vector<std::uint32_t>{first, second})); // the same id again
    EXPECT_EQ(referencesOf(key), 2u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Backgrounds, TheThreeHundredAndFirstElementIsRefused)
{
    edit([] {
        // The count read is the committed one: fill exactly what is free.
        const std::uint64_t free = TarnelOperations::freeCapacity(BackgroundElement::_getArrayId());
        for (std::uint64_t i = 0; i < free; ++i)
            TarnelOperations::createBackgroundElement();
    });
    // Not pushed: the refusal and its message come from constructing the command, before redo
    // could change anything.
    CreateBackgroundElementCommand create(BackgroundElement(), Layout::_getArrayId(), layout, &messages);
    EXPECT_FALSE(create.isValid());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("There is insufficient capacity to create these background elements."));
}

TEST_F(Backgrounds, DeleteAndUndoRestoreElementPlaceOwnerAndReference)
{
    const std::uint32_t a = background(picture(QStringLiteral("a.png"), QSize(8, 8), Qt::red), {0, 0});
    // The middle element is the one deleted, because an undo that merely appended would give a, c,
    // b and be caught. Its image is used by no other element, so the count can fall to 0.
    const std::uint32_t b = background(picture(QStringLiteral("b.png"), QSize(8, 8), Qt::green), {0, 0});
    const std::uint32_t c = background(picture(QStringLiteral("c.png"), QSize(8, 8), Qt::blue), {0, 0});
    const QUuid key = keyOf(b);
    DeleteBackgroundElementCommand remove(b);
    remove.redo();
    EXPECT_EQ(list(), (std::vector<std::uint32_t>{a, c}));
    EXPECT_EQ(referencesOf(key), 0u);
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(b).arrayId, UsageRecords::NoId);
    remove.undo();
    EXPECT_EQ(list(), (std::vector<std::uint32_t>{a, b, c}));
    EXPECT_EQ(referencesOf(key), 1u);
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(b), (UsageTracker::ObjectRef{23, layout}));
    // A second redo after the undo shows that the command can be repeated and did not use up what
    // it saved.
    remove.redo();
    EXPECT_EQ(list(), (std::vector<std::uint32_t>{a, c}));
    EXPECT_EQ(referencesOf(key), 0u);
}

TEST_F(Backgrounds, ZOrderGathersTheSelectionAtTheTarget)
{
    std::map<char, std::uint32_t> id;
    // Creation order gives the list order ASBD, from bottom to top. The map sorts by letter, but
    // it serves only to translate between letters and ids.
    for (char name : std::string("ASBD"))
        id[name] =
            background(picture(QString(QChar(name)) + QStringLiteral(".png"), QSize(4, 4), QColor(name, 0, 0)), {0, 0});
    const auto names = [&](const std::vector<std::uint32_t>& order) {
        std::string text;
        for (std::uint32_t element : order)
            for (const auto& [name, value] : id)
                if (value == element)
                    text += name;
        return text;
    };
    // The selection is taken out and put back just before the target element, or at the end for
    // -1, keeping its own order. S with target D: ASBD without S is ABD, and S before D gives
    // ABSD.
    struct Case
    {
        const char* selected;
        std::int32_t target;
        const char* expected; // empty: nothing moves, not pushed
    };
    const Case cases[] = {
        {"S", -1, "ABDS"}, // bring to top
        {"S", std::int32_t(id['A']), "SABD"}, // send to bottom
        {"S", std::int32_t(id['D']), "ABSD"}, // raise: two places after it
        {"S", std::int32_t(id['S']), ""}, // its own place: unchanged
        {"D", -1, ""}, // already on top
        {"SB", -1, "ADSB"},
        {"AB", -1, "SDAB"}, // spread selection
    };
    for (const Case& c : cases) {
        Pellin::Bitvector selected(300);
        for (const char* name = c.selected; *name; ++name)
            selected.set(id[*name]);
        SetBackgroundElementZOrderCommand order(selected, c.target);
        EXPECT_EQ(order.isValid(), *c.expected != 0) << c.selected << " " << c.target;
        if (!order.isValid())
            continue;
        order.redo();
        EXPECT_EQ(names(list()), c.expected) << c.selected;
        // Puts ASBD back so that the next case starts from the same order; the expected texts all
        // assume it.
        order.undo();
        EXPECT_EQ(names(list()), "ASBD");
    }
    // "Lower": the element just before S.
    SetBackgroundElementZOrderCommand lower(set({id['S']}), std::int32_t(id['A']));
    lower.redo();
    EXPECT_EQ(names(list()), "SABD");
    // An element with no owner record names no list.
    std::uint32_t loose = 0;
    edit([&] { loose = TarnelOperations::createBackgroundElement(); });
    EXPECT_FALSE(SetBackgroundElementZOrderCommand(set({loose}), -1).isValid());
}

TEST_F(Backgrounds, ReplaceAndMoveRecordOnlyRealChanges)
{
    const std::uint32_t element = background(picture(QStringLiteral("plan.png"), QSize(16, 16)), {10, 10});
    const QUuid oldKey = keyOf(element);
    // A copy, so changing its position below leaves the stored element alone.
    BackgroundElement same = *Archive::findObject<BackgroundElement>(element);
    EXPECT_FALSE(ReplaceBackgroundElementCommand(element, same).isValid());
    // 10 becomes 10.0000000000001, a relative change of about 1e-14. An exact comparison would see
    // a difference and record a step that changes nothing visible.
    same.position += QPointF(1e-13, 0); // below the fuzzy tolerance
    EXPECT_FALSE(ReplaceBackgroundElementCommand(element, same).isValid());

    BackgroundElement other;
    // Given by path without a key, so the replacement gains its key from the resources; the
    // reference then moves from the old key to the new one, and undo moves it back.
    other.fileName = picture(QStringLiteral("new.png"), QSize(16, 16), Qt::yellow);
    other.scale = 3;
    ReplaceBackgroundElementCommand replace(element, other);
    ASSERT_TRUE(replace.isValid());
    replace.redo();
    const QUuid newKey = keyOf(element);
    EXPECT_FALSE(newKey.isNull());
    EXPECT_EQ(referencesOf(oldKey), 0u);
    EXPECT_EQ(referencesOf(newKey), 1u);
    EXPECT_EQ(Archive::findObject<BackgroundElement>(element)->scale, 3.0);
    replace.undo();
    EXPECT_EQ(keyOf(element), oldKey);
    EXPECT_EQ(referencesOf(oldKey), 1u);
    EXPECT_EQ(referencesOf(newKey), 0u);

    EXPECT_FALSE(OffsetBackgroundElementPositionCommand(set({element}), QPointF(0, 0)).isValid());
    // Starts from (10, 10), which holds because the replacement above was undone: 10 + 5 = 15 and
    // 10 - 2.5 = 7.5.
    OffsetBackgroundElementPositionCommand move(set({element}), QPointF(5, -2.5));
    ASSERT_TRUE(move.isValid());
    move.redo();
    EXPECT_EQ(backgroundPosition(element), QPointF(15, 7.5));
    move.undo();
    EXPECT_EQ(backgroundPosition(element), QPointF(10, 10));

    // A null key with an empty path clears the image: the old reference is dropped and no other is
    // counted, while undo has to restore both key and count.
    SetBackgroundImagePathCommand clear(element, QUuid(), QString());
    clear.redo();
    EXPECT_TRUE(keyOf(element).isNull());
    EXPECT_EQ(referencesOf(oldKey), 0u);
    clear.undo();
    EXPECT_EQ(keyOf(element), oldKey);
    EXPECT_EQ(referencesOf(oldKey), 1u);
}

} // namespace BackgroundCommandsTestFile
