// The tag helper's parts on a real activated project (the real engine's tag
// model, undo framework and usage tracker): the form components driven
// through their controls, the tag list and its model, the tag-set and tag
// pages and the helper's flows, run modally as the program runs them and
// driven by single-shot timers. The default locale is en_GB in every test.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/english_catalogue.h"
#include "text_utils/text_utils.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/configure_tags/astro_or_actual_time_component.h"
#include "helpers/configure_tags/common_tag_set_properties_widget.h"
#include "helpers/configure_tags/common_tag_widget.h"
#include "helpers/configure_tags/common_tags_widget.h"
#include "helpers/configure_tags/configure_tag_page.h"
#include "helpers/configure_tags/configure_tag_set_page.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/description_component.h"
#include "helpers/configure_tags/fade_time_component.h"
#include "helpers/configure_tags/numbered_tag_set_model.h"
#include "helpers/configure_tags/occupancy_timeout_component.h"
#include "helpers/configure_tags/reset_all_lighting_levels_component.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/configure_tags/tag_list_widget.h"
#include "helpers/configure_tags/tag_name_component.h"
#include "helpers/configure_tags/tag_number_component.h"
#include "helpers/configure_tags/tag_proxy_model.h"
#include "helpers/configure_tags/tag_set_name_component.h"
#include "helpers/configure_tags/tag_set_number_component.h"
#include "helpers/configure_tags/tag_sets_page.h"
#include "helpers/configure_tags/timeout_component.h"
#include "helpers/helper_undo_manager.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/custom_tag_set.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "operations/scheduling_event_creation.h"
#include "operations/tag_operations.h"
#include "pellin_widgets/app/archive_command.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/shrink_wrapped_text_edit.h"
#include "scheduling/scoped_default_locale.h"
#include "style/object_view_widget.h"
#include "style/switch_control.h"
#include "style/user_number_spin_box.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace ConfigureTagsTestFile {

// Checks the tag helper by driving its widgets and then reading the archive and the base undo
// stack for what was stored and how many steps it took. Tests make their data through the
// fixture's edits, then either place single form components in a bare widget or pass a callback to
// runHelper. The helper and its questions run their own event loops, so callbacks and answers are
// queued as zero timers before the call that blocks. Callbacks copy much of what they see into
// locals that are checked once the helper has closed. Step counts are taken after the set-up and
// compared as differences, so steps left by the set-up do not matter.
class ConfigureTagsTest : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    // The helper covers the main window, as in the program, and takes the focus.
    bool showsWindow() const override { return true; }

    // The stack is reached through engine, so it is emptied before the base class's TearDown and
    // not after it.
    void TearDown() override
    {
        engine->services().undoFramework().baseStack()->clear();
        AppTest::ActivatedProject::TearDown();
    }

    // The braces fill ConfigureTagsServices by position, so this list has to follow the order in
    // which that type takes its values.
    ConfigureTagsServices services()
    {
        return {engine->tagModel(), engine->services().undoFramework(), engine->services().commandServices(), engine->services().flavour(),
                engine->colourPalettes()};
    }
    // This is the project's own stack. The helper and its pages keep separate stacks while they
    // are open, reached through their undoManager(), and finishing the helper puts its work here
    // as one step.
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // Makes a set of the given kind inside one edit and returns its id. The id is carried out of
    // the lambda by reference. The naming callback turns a position into a name counted from one:
    // position 0 gives "Program 1" and position 2 gives "Program 3".
    std::uint32_t readyMade(std::uint8_t kind)
    {
        std::optional<std::uint32_t> id;
        edit([&] {
            id = VeskoOperations::createTagSet(kind, {QStringLiteral("Run"), 3, [](unsigned position) {
                                                          return QStringLiteral("Program %1").arg(position + 1);
                                                      }});
        });
        // EXPECT and not ASSERT, because a fatal assertion can return only from a void function. A
        // failed creation is therefore recorded here and the test goes on with id 0.
        EXPECT_TRUE(id);
        return id.value_or(0);
    }
    // Reads the archive afresh at each call and returns a copy, so a list taken before a change
    // can be compared with one taken after it. The order matters: the first id is the set's
    // default tag. A set that is gone gives an empty list, so callers that index the result need
    // the set to exist.
    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        const auto set = Archive::findObject<TagSet>(setId);
        return set ? set->getTagIds() : std::vector<std::uint32_t>{};
    }
    // Adds a plain Tag to the set in its own edit and returns the new tag's id, which the lambda
    // passes out by reference.
    std::uint32_t addTag(std::uint32_t setId)
    {
        std::uint32_t id = 0;
        edit([&] { id = TarnelOperations::addTagToTagSet(std::make_shared<Tag>(), setId); });
        return id;
    }
    // Makes an event that recalls the tag and enters it with the usage tracker in the same edit.
    // The event itself names its target by array and object id, while the tracker holds the link
    // from the tag back to the event, so both are filled in.
    std::uint32_t eventFor(std::uint32_t tagId)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto event = VeskoOperations::createSchedulingEvent();
            event->setDataObjectArray(Tag::_getArrayId());
            event->setDataObjectId(tagId);
            id = std::uint32_t(event->getObjectId());
            // Bits are counted from zero, so the vector needs one more bit than the tag's id: tag
            // 5 needs six bits for bit 5 to exist.
            Pellin::Bitvector tags(tagId + 1);
            tags.set(tagId);
            UsageTracker::addEventToTags(tags, id);
        });
        return id;
    }
    static bool eventExists(std::uint32_t eventId)
    {
        return bool(Archive::findObject<Vesko::SchedulingEvent>(eventId));
    }
    // Builds a component and joins it to the real project. The caller keeps the returned pointer
    // while the controls sit in the owner's layout, so tests declare the owner first and it
    // outlives the component. retranslate() comes last and sets the label texts that the tests
    // read.
    template <class Component>
    std::unique_ptr<Component> place(QWidget& owner)
    {
        auto component = std::make_unique<Component>();
        // The cast is unchecked: the owner must already have a box layout, which is why tests
        // create a QHBoxLayout on it before the first call.
        component->addToRow(static_cast<QBoxLayout*>(owner.layout()));
        component->undoFramework = &engine->services().undoFramework();
        component->commandServices = engine->services().commandServices();
        component->retranslate();
        return component;
    }
    // Handles what is pending now and returns. It does not wait for timers that fall due later.
    static void settle() { QCoreApplication::processEvents(); }

    // Clicks the button of that text on the shown message overlays; their texts.
    static QStringList answerOverlays(const QString& button)
    {
        QStringList texts;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* overlay = qobject_cast<VeskoMessageOverlayDialog*>(widget); overlay && overlay->isVisible()) {
                // An overlay's non-empty label texts become one entry joined by '|', so the number
                // of entries is the number of overlays. Tests look for a sentence with contains()
                // because other labels may share the entry.
                QStringList labels;
                for (const QLabel* label : overlay->findChildren<QLabel*>())
                    if (!label->text().isEmpty())
                        labels << label->text();
                // The texts are collected before the click, as the click may close the overlay.
                texts << labels.join(QLatin1Char('|'));
                // The text has to match exactly, including case, as in "Ok". If no button carries
                // it, nothing is clicked and the overlay stays open.
                for (QAbstractButton* candidate : overlay->buttonBox()->buttons())
                    if (candidate->text() == button)
                        candidate->click();
            }
        return texts;
    }
    // Answers the next overlay with the button, once it is shown.
    static void answerNext(const QString& button, QStringList* texts = nullptr)
    {
        // Call this before the action that opens the overlay: the timer fires in the event loop
        // that runs while the overlay waits. The button text and the pointer are captured by value
        // because this function has returned by then, and the list pointed to must still exist. If
        // no overlay is visible nothing is appended, so a size check on the list reveals a
        // question that did not come.
        QTimer::singleShot(0, [button, texts] {
            const QStringList shown = answerOverlays(button);
            if (texts)
                *texts << shown;
        });
    }
    // Runs the helper modally, as the program does; `work` ends it.
    void runHelper(const std::function<void(ConfigureTagsHelper&)>& work)
    {
        ConfigureTagsHelper helper(services());
        bool ran = false;
        // Queued before exec(), so it fires inside the helper's own loop. Capturing by reference
        // works because exec() holds this frame until the helper closes.
        QTimer::singleShot(0, [&] {
            // Set before work runs, because a failed ASSERT in work returns from that callback
            // alone. Control then comes back here and the helper can still be closed below.
            ran = true;
            work(helper);
            // A test that left the helper open discards what it did.
            if (helper.isVisible()) {
                // The answer is queued first because reject() may ask about unsaved changes and
                // wait. If it does not ask, the timer finds no overlay and does nothing.
                answerNext(QStringLiteral("Discard"));
                helper.reject();
            }
        });
        helper.exec();
        // exec() can return without entering a loop, as it does when no project is open. The
        // queued callback would not have run, and a test whose checks sit inside it would
        // otherwise pass unnoticed.
        EXPECT_TRUE(ran);
        settle();
    }
    // Cards are looked up by a variant holding TagSet::Type, so the plain number is converted to
    // that enum first. A failed ASSERT here leaves this function and not the caller, so callers
    // check the page they expect next.
    static void chooseKind(ConfigureTagsHelper& helper, std::uint8_t kind)
    {
        QAbstractButton* card = helper.selectBehaviourPage()->itemWidget(QVariant::fromValue(TagSet::Type(kind)));
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton);
    }
    // Searches the page's own model by object id, since a set's row is not its id. An unknown set
    // gives an invalid index, and selecting that selects nothing.
    static QModelIndex rowOfSet(TagSetsPage& page, std::uint32_t setId)
    {
        NumberedTagSetModel* model = page.model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(TagModel::ObjectIdRole).toUInt() == setId)
                return model->index(row, 0);
        return {};
    }

    // A member and not a line in SetUp, so the locale is in force before SetUp begins and is given
    // back after TearDown has ended. The texts compared below rely on it.
    ScopedDefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

// ---- form components ----

// Loading shows values without a step; a name left as it was, or confirmed
// twice, is no step; a typed name is one.
TEST_F(ConfigureTagsTest, NamesCommitOnceAndLoadingNeverPushes)
{
    const std::uint32_t set = readyMade(TagSet::Custom);
    QWidget owner;
    new QHBoxLayout(&owner);
    auto name = place<TagSetNameComponent>(owner);
    auto number = place<TagSetNumberComponent>(owner);
    owner.show();
    // Counted after the set and the components exist and before any value is loaded, so a step
    // pushed by the loading below would show.
    const int steps = stack().count();
    // The ids come before the values, so the components already know their set when they are
    // loaded and could write to it if loading were taken for an edit.
    name->objectId = int(set);
    number->objectId = int(set);
    name->setValue(QString());
    // The 7 is just shown: it need not be the set's stored number, and loading it must not write
    // it there.
    number->setValue(7u);
    EXPECT_EQ(stack().count(), steps);
    auto* edit = qobject_cast<QLineEdit*>(name->editor());
    ASSERT_NE(edit, nullptr);
    // The field is still empty, as it was loaded, so both confirmations find nothing to change.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(stack().count(), steps);
    // The typed letters alone record nothing. The first Return commits the name, and the second
    // finds it equal to the stored one.
    QTest::keyClicks(edit, QStringLiteral("Lobby"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(stack().count(), steps + 1);
    // Steps are indexed from zero, so the old count is the index of the new step: with four steps
    // before, the fifth is text(4).
    EXPECT_EQ(stack().text(steps), QStringLiteral("Set tags name"));
    EXPECT_EQ(Archive::findObject<TagSet>(set)->getUserName(), QStringLiteral("Lobby"));
    EXPECT_EQ(name->label()->text(), QStringLiteral("Name"));
    EXPECT_EQ(number->label()->text(), QStringLiteral("Number"));
}

// The number box offers 1 to 99999 and refuses 0, negative numbers and
// 100000; a number another set holds is refused by the command.
TEST_F(ConfigureTagsTest, NumberFieldsOfferOneTo99999AndTakenNumbersAreRefused)
{
    // Two sets are needed so that the number of the first is already taken when the second asks
    // for it.
    const std::uint32_t first = readyMade(TagSet::Custom);
    const std::uint32_t second = readyMade(TagSet::Custom);
    QWidget owner;
    new QHBoxLayout(&owner);
    auto number = place<TagSetNumberComponent>(owner);
    number->setUserNumberArray(int(TagSet::_getArrayId()));
    owner.show();
    UserNumberSpinBox* box = number->spinBox();
    EXPECT_EQ(box->minimum(), 1);
    EXPECT_EQ(box->maximum(), 99999);
    for (const char* text : {"0", "-3", "100000"}) {
        // validate() takes the text and the cursor position by reference and may change them, so
        // each case gets its own variables.
        QString typed = QString::fromLatin1(text);
        int position = 0;
        // The check is "not acceptable" and not "invalid", because a validator may also call a
        // text intermediate, and such a text cannot be committed either.
        EXPECT_NE(box->findChild<QLineEdit*>()->validator()->validate(typed, position), QValidator::Acceptable)
            << text;
    }
    number->objectId = int(second);
    // The second set's real number is loaded before the steps are counted, so the steps below come
    // from the edits alone.
    number->setValue(unsigned(Archive::findObject<TagSet>(second)->getUserNumber()));
    const int steps = stack().count();
    box->setValue(int(Archive::findObject<TagSet>(first)->getUserNumber()));
    // Setting the value in code does not finish an edit. Qt emits this signal when the user
    // presses Return or leaves the field, so the test emits it to make the component commit.
    emit box->editingFinished();
    EXPECT_EQ(stack().count(), steps);
    box->setValue(321);
    emit box->editingFinished();
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(Archive::findObject<TagSet>(second)->getUserNumber(), 321u);
}

// Five steps of the occupancy minutes are one undo step back to the first
// value; a description left as it was is no step, a run of description
// edits one.
TEST_F(ConfigureTagsTest, RunsOfEditsOfOneFieldAreOneStep)
{
    const std::uint32_t occupancy = readyMade(TagSet::Occupancy);
    const std::uint32_t custom = readyMade(TagSet::Custom);
    QWidget owner;
    new QHBoxLayout(&owner);
    auto minutes = place<OccupancyTimeoutComponent>(owner);
    auto description = place<DescriptionComponent>(owner);
    owner.show();
    // Looks the set up again at each call, so the value is the stored one after every edit, undo
    // and redo.
    const auto timeout = [&] { return Archive::findObject<TagSet>(occupancy)->getTimeout().count(); };
    const auto before = timeout();
    minutes->objectId = int(occupancy);
    // The set stores seconds and the box shows minutes, so the loaded value is divided by 60: 1200
    // seconds would show as 20.
    minutes->setValue(int(before / 60));
    description->objectId = int(custom);
    description->setValue(QString());
    const int steps = stack().count();
    // Each stepUp() is an edit of its own that reaches the archive, and the five are merged into
    // one undo step.
    for (int i = 0; i < 5; ++i)
        minutes->spinBox()->stepUp();
    ASSERT_EQ(stack().count(), steps + 1);
    // From 1200 seconds, for example, 20 minutes plus 5 is 25, stored as 1500.
    EXPECT_EQ(timeout(), (before / 60 + 5) * 60);
    stack().undo();
    EXPECT_EQ(timeout(), before);
    // Redo puts the minutes step back in force. Pushing onto a stack with an undone step discards
    // that step, so without this the description's step would replace it and the count below would
    // stay at steps + 1.
    stack().redo();

    // The event is sent straight to the editor, so ending the edit does not depend on which window
    // really has the focus.
    const auto leave = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(description->textEdit(), &out);
    };
    // The text is still the loaded empty one, so leaving the field pushes nothing.
    leave();
    EXPECT_EQ(stack().count(), steps + 1);
    // Two different texts are committed one after the other, and the last leave() finds nothing
    // new. Together they add one step, so the count is steps + 2 with the minutes step below it.
    description->textEdit()->setPlainText(QStringLiteral("Meeting rooms"));
    leave();
    description->textEdit()->setPlainText(QStringLiteral("Meeting rooms, east"));
    leave();
    leave();
    ASSERT_EQ(stack().count(), steps + 2);
    EXPECT_EQ(stack().text(steps + 1), QStringLiteral("Set tag description"));
    stack().undo();
    // One undo passes over the intermediate text "Meeting rooms" and goes back to the empty
    // description from before the run.
    EXPECT_EQ(Archive::findObject<CustomTagSet>(custom)->getDescription(), QString());
}

// Durations in their units, the recall switch inverted, and the start of a
// rhythm tag: the events a range offers, a sun start loaded without a step.
TEST_F(ConfigureTagsTest, TimesAndStartsAreStoredInTheirUnits)
{
    const std::uint32_t custom = readyMade(TagSet::Custom);
    const std::uint32_t occupancy = readyMade(TagSet::Occupancy);
    const std::uint32_t rhythm = readyMade(TagSet::TwentyFourHourRhythm);
    QWidget owner;
    new QHBoxLayout(&owner);
    auto timeout = place<TimeoutComponent>(owner);
    auto fade = place<FadeTimeComponent>(owner);
    auto minutes = place<OccupancyTimeoutComponent>(owner);
    auto reset = place<ResetAllLightingLevelsComponent>(owner);
    owner.show();
    const auto set = [](std::uint32_t id) { return Archive::findObject<TagSet>(id); };
    timeout->objectId = int(custom);
    fade->objectId = int(custom);
    reset->objectId = int(custom);
    minutes->objectId = int(occupancy);
    // The editor reports milliseconds and the timeout is kept in whole seconds with the rest cut
    // off: 1999 becomes 1, not 2.
    emit timeout->timeEdit()->timeChanged(1999);
    EXPECT_EQ(set(custom)->getTimeout().count(), 1);
    // The fade time keeps its milliseconds, so 1500 is stored unchanged.
    emit fade->timeEdit()->timeChanged(1500);
    EXPECT_EQ(set(custom)->getFadeTime().count(), 1500);
    // Minutes become seconds: 60 * 60 = 3600.
    minutes->spinBox()->setValue(60);
    EXPECT_EQ(set(occupancy)->getTimeout().count(), 3600);
    // The opposite value is stored first, so that ResetLevels after the click can come only from
    // the switch.
    edit([&] { Archive::editObject<TagSet>(custom)->setRecallType(SceneRecallType::KeepLevels); });
    reset->switchControl()->click();
    EXPECT_EQ(set(custom)->getRecallType(), SceneRecallType::ResetLevels);

    struct Case
    {
        AstroOrActualTimeComponent::EventRange range;
        QStringList offered;
    };
    const Case cases[] = {
        {AstroOrActualTimeComponent::Dawn, {"Fixed time", "Nautical dawn", "Civil dawn", "Sunrise"}},
        {AstroOrActualTimeComponent::Dusk, {"Fixed time", "Sunset", "Civil dusk", "Nautical dusk"}},
        {AstroOrActualTimeComponent::All,
         {"Fixed time", "Nautical dawn", "Civil dawn", "Sunrise", "Sunset", "Civil dusk", "Nautical dusk"}},
    };
    for (const Case& c : cases) {
        // Built directly because place() has no way to pass the range. Reading the offered texts
        // needs neither the undo framework nor the command services.
        AstroOrActualTimeComponent start(c.range);
        start.addToRow(static_cast<QBoxLayout*>(owner.layout()));
        QStringList offered;
        for (int i = 0; i < start.eventBox()->count(); ++i)
            offered << start.eventBox()->itemText(i);
        EXPECT_EQ(offered, c.offered) << offered.join(',').toStdString();
    }
    // The first tag of a rhythm set has a start that can be a fixed time or a sun event, which is
    // why it can be edited as an AstroOrActualTimeTag.
    const std::uint32_t tag = tagsOf(rhythm)[0];
    edit([&] {
        auto timed = Archive::editObject<AstroOrActualTimeTag>(tag);
        timed->setTimeKind(AstroOrActualTimeComponent::Sunset);
        timed->setAstroOffset(-30);
    });
    auto start = place<AstroOrActualTimeComponent>(owner);
    // loadFromTag() reads the tag named by objectId, so the id is set first. The count is taken
    // between the two to show that loading pushes nothing.
    start->objectId = int(tag);
    const int steps = stack().count();
    start->loadFromTag();
    EXPECT_EQ(stack().count(), steps);
    // A sun start shows page 1, whose offset box then holds the stored -30.
    EXPECT_EQ(start->pages()->currentIndex(), 1);
    EXPECT_EQ(start->offsetBox()->value(), -30);
    const VeskoOperations::TimeId shown = start->start();
    // Sunset with an offset of -30 gives 17 * 3600 + 30 * 60 = 63000 seconds, that is 17:30.
    EXPECT_EQ(shown.seconds, 17 * 3600 + 30 * 60);
    EXPECT_EQ(shown.rank, -1);
    EXPECT_EQ(start->label()->text(), QStringLiteral("Start time"));
}

// ---- tag list and model ----

// Delete needs a third tag and one selected; the new tag is selected.
TEST_F(ConfigureTagsTest, TheListKeepsTwoTagsAndSelectsANewOne)
{
    const std::uint32_t set = readyMade(TagSet::Custom);
    TagListWidget list(services());
    list.resize(400, 300);
    list.show();
    list.setTagSet(set);
    QAction* remove = list.objectView()->action(ObjectViewWidget::DeleteAction);
    // The model is a tree with sets as parents and tags as children. The list shows one set
    // through its root index, so rows are counted and addressed under that index.
    ASSERT_EQ(list.listView()->model()->rowCount(list.listView()->rootIndex()), 2);
    list.listView()->selectionModel()->select(list.listView()->model()->index(0, 0, list.listView()->rootIndex()),
                                              QItemSelectionModel::ClearAndSelect);
    // One tag is selected, but the set has just two, so Delete stays off.
    EXPECT_FALSE(remove->isEnabled());
    // The tag is added to the archive behind the list's back, not through its Add action, so the
    // list has to notice the change by itself.
    const std::uint32_t third = addTag(set);
    settle();
    const QModelIndex current = list.listView()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(current.data(TagModel::ObjectIdRole).toUInt(), third);
    // The new tag replaces the earlier selection of the first row and does not join it.
    EXPECT_EQ(list.listView()->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_TRUE(remove->isEnabled());
    // Select without the clearing flag adds the first row to the third tag. With two selected,
    // Delete goes off again although the set now has enough tags, and Edit is off as well.
    list.listView()->selectionModel()->select(list.listView()->model()->index(0, 0, list.listView()->rootIndex()),
                                              QItemSelectionModel::Select);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(list.objectView()->action(ObjectViewWidget::EditAction)->isEnabled());
}

// Deleting the default tag asks when the tag that takes its place has
// events; the deletion removes them, and undo brings back both.
TEST_F(ConfigureTagsTest, DeletingTheDefaultTagAsksAndUndoRestoresTheNextTagsEvents)
{
    const std::uint32_t set = readyMade(TagSet::Custom);
    // A third tag is added because Delete is off in a set of two.
    addTag(set);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    // The event belongs to the second tag, not to the one being deleted, because the second tag is
    // the one that becomes the default.
    const std::uint32_t event = eventFor(tags[1]);
    TagListWidget list(services());
    list.show();
    list.setTagSet(set);
    int asked = 0;
    bool agree = false;
    // Stands in for the question on screen: it counts the calls and gives the answer held in
    // agree, so the same deletion can first be refused and then accepted without an overlay.
    list.confirmEventDeletion = [&] {
        ++asked;
        return agree;
    };
    QListView* view = list.listView();
    view->selectionModel()->select(view->model()->index(0, 0, view->rootIndex()), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(list.selection().count(), 1u);
    // The selection is a bit set indexed by tag id, not by row.
    ASSERT_TRUE(list.selection().test(tags[0]));
    const int steps = stack().count();
    list.objectView()->action(ObjectViewWidget::DeleteAction)->trigger();
    EXPECT_EQ(asked, 1);
    // A refusal must leave no step behind, not even an empty one.
    EXPECT_EQ(stack().count(), steps);
    agree = true;
    list.objectView()->action(ObjectViewWidget::DeleteAction)->trigger();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(stack().count(), steps + 1);
    // With the first tag gone the second moves to the front and is the default, and its event has
    // gone in the same step.
    EXPECT_EQ(Archive::findObject<TagSet>(set)->getDefaultTagId(), tags[1]);
    EXPECT_FALSE(eventExists(event));
    stack().undo();
    // The whole list is compared, so the deleted tag has to return to its old place at the front
    // and not at the end.
    EXPECT_EQ(tagsOf(set), tags);
    EXPECT_TRUE(eventExists(event));
}

// The second line by kind, the shown and edited names, and a source model
// that cannot be swapped.
TEST_F(ConfigureTagsTest, TheModelDescribesTagsByTheirSetsKind)
{
    const std::uint32_t rhythm = readyMade(TagSet::TwentyFourHourRhythm);
    const std::uint32_t custom = readyMade(TagSet::Custom);
    const std::uint32_t sunTag = tagsOf(rhythm)[0];
    edit([&] {
        auto tag = Archive::editObject<AstroOrActualTimeTag>(sunTag);
        // Kind 0 is described as "Sunrise" below, and the offset is in minutes.
        tag->setTimeKind(0);
        tag->setAstroOffset(30);
    });
    ConfigureTags::TagProxyModel model(&engine->tagModel(), engine->services().undoFramework(), engine->services().flavour());
    EXPECT_EQ(model.description(sunTag, rhythm), QStringLiteral("Sunrise + 30min"));
    edit([&] { Archive::editObject<AstroOrActualTimeTag>(sunTag)->setAstroOffset(-15); });
    // The sign is written as a separate mark before the amount, so -15 reads "- 15min" and not "+
    // -15min".
    EXPECT_EQ(model.description(sunTag, rhythm), QStringLiteral("Sunrise - 15min"));
    const std::vector<std::uint32_t> customTags = tagsOf(custom);
    EXPECT_EQ(model.description(customTags[0], custom), QStringLiteral("Default"));
    // Only the first tag of the two is called the default. The other has no second line at all.
    EXPECT_EQ(model.description(customTags[1], custom), QString());

    const QModelIndex setRow = model.mapFromSource(engine->tagModel().indexForTagSet(std::int32_t(custom)));
    ASSERT_TRUE(setRow.isValid());
    // A set's row is there as the parent of its tags: it has no text and can be neither selected
    // nor edited.
    EXPECT_FALSE(setRow.data(Qt::DisplayRole).isValid());
    EXPECT_EQ(model.flags(setRow), Qt::NoItemFlags);
    const QModelIndex second = model.index(1, 0, setRow);
    const std::uint32_t number = Archive::findObject<Tag>(customTags[1])->getUserNumber();
    // Both markers are replaced by the same number, so an unnamed tag with number 2 reads "2: Tag
    // 2".
    EXPECT_EQ(second.data(Qt::DisplayRole).toString(), QStringLiteral("%1: Tag %1").arg(number));
    // An unnamed tag gives no text to edit, so the default name it shows is not offered as if the
    // user had typed it.
    EXPECT_FALSE(second.data(Qt::EditRole).isValid());
    EXPECT_TRUE(model.flags(second) & Qt::ItemIsEditable);
    const int steps = stack().count();
    // Typing the default name back is not a change: setData() refuses it and no step is pushed.
    EXPECT_FALSE(model.setData(second, QStringLiteral("Tag %1").arg(number)));
    EXPECT_EQ(stack().count(), steps);
    EXPECT_TRUE(model.setData(second, QStringLiteral("Quiet")));
    EXPECT_EQ(stack().text(steps), QStringLiteral("Set tag name"));

    QAbstractItemModel* before = model.sourceModel();
    const int rows = model.rowCount();
    QStandardItemModel other;
    // The call has to be ignored, so both the source and the row count must be as they were.
    model.setSourceModel(&other);
    EXPECT_EQ(model.sourceModel(), before);
    EXPECT_EQ(model.rowCount(), rows);
}

// ---- pages and helper ----

// An empty project: the empty title and Add alone; a new custom set made
// from the kind menu opens on its page, named by its default name.
TEST_F(ConfigureTagsTest, AnEmptyProjectOffersAddAndANewSetOpensOnItsPage)
{
    ASSERT_EQ(engine->tagModel().rowCount(), 0);
    const int steps = stack().count();
    QString emptyTitle;
    // These start as the opposite of what is expected, so a callback that stops early makes the
    // checks fail instead of passing by default.
    bool editShown = true;
    bool deleteShown = true;
    QString placeholder;
    QString undoText;
    QString renamedUndoText;
    bool backOnList = false;
    runHelper([&](ConfigureTagsHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Configure Tag Sets"));
        TagSetsPage* list = helper.tagSetsPage();
        emptyTitle = list->titleLabel()->text();
        editShown = list->objectView()->action(ObjectViewWidget::EditAction)->isVisible();
        deleteShown = list->objectView()->action(ObjectViewWidget::DeleteAction)->isVisible();
        list->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.selectBehaviourPage()));
        chooseKind(helper, TagSet::Custom);
        ConfigureTagSetPage* page = helper.tagSetPage();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
        // The page's id is signed, and a value below zero would mean that it holds no set.
        ASSERT_GE(page->tagSetId(), 0);
        auto* name = qobject_cast<QLineEdit*>(page->nameComponent()->editor());
        placeholder = name->placeholderText();
        // Read before the rename, to compare the step text for the default name with the one for
        // the typed name.
        undoText = page->undoManager()->text;
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Atrium"));
        // Leaving the field ends the edit (Return would finish the page).
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(name, &out);
        settle();
        renamedUndoText = page->undoManager()->text;
        // The first click commits the page and goes back to the list. The second one, below,
        // finishes the helper itself.
        helper.finishButton()->click();
        settle();
        backOnList = helper.getCurrentPage() == static_cast<HelperPage*>(list) && helper.isVisible();
        EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("Tag sets"));
        helper.finishButton()->click();
    });
    EXPECT_EQ(emptyTitle, QStringLiteral("There are no tag sets."));
    EXPECT_FALSE(editShown);
    EXPECT_FALSE(deleteShown);
    // The peeked number is the one the next set would get, so the set just made has the one
    // before: a peek of 2 means number 1.
    const std::uint32_t number = UsageTracker::peekUserNumber(TagSet::_getArrayId()) - 1;
    EXPECT_EQ(placeholder, QStringLiteral("Custom %1").arg(number));
    // The step text takes the set's name in lower case, so "Custom 1" gives "Configure custom 1"
    // and "Atrium" gives "Configure atrium".
    EXPECT_EQ(undoText, QStringLiteral("Configure custom %1").arg(number));
    EXPECT_EQ(renamedUndoText, QStringLiteral("Configure atrium")) << renamedUndoText.toStdString();
    EXPECT_TRUE(backOnList);
    ASSERT_EQ(engine->tagModel().rowCount(), 1);
    // Making the set and naming it were separate changes inside the helper, and they arrive on the
    // project's stack as one step.
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), QStringLiteral("Configure tag sets"));
    stack().undo();
    settle();
    EXPECT_EQ(engine->tagModel().rowCount(), 0);
}

// An occupancy or emergency set shows its properties without the switch;
// with a rotary dial in the project its kind cannot be added again.
TEST_F(ConfigureTagsTest, PropertyOnlyKindsHideTheSwitchAndTheDialIsAddedOnce)
{
    const std::uint32_t occupancy = readyMade(TagSet::Occupancy);
    const std::uint32_t emergency = readyMade(TagSet::Emergency);
    const std::uint32_t custom = readyMade(TagSet::Custom);
    readyMade(TagSet::RotaryDial);
    runHelper([&](ConfigureTagsHelper& helper) {
        TagSetsPage* list = helper.tagSetsPage();
        for (const std::uint32_t set : {occupancy, emergency}) {
            // The page's own signal is emitted in place of a click on Edit, which leads the helper
            // to open the set.
            emit list->editTagSet(set);
            ConfigureTagSetPage* page = helper.tagSetPage();
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
            // isHidden() reads the control's own flag, so the result does not depend on whether
            // its parents are on screen.
            EXPECT_TRUE(page->segments()->isHidden()) << set;
            EXPECT_EQ(page->segments()->currentIndex(), int(ConfigureTagSetPage::PropertiesSegment));
            EXPECT_EQ(page->currentTagsWidget(), nullptr);
            ASSERT_NE(page->currentPropertiesWidget(), nullptr);
            // Nothing was changed, so Finish goes back to the list and the next set can be opened.
            helper.finishButton()->click();
            settle();
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(list));
        }
        // Looking at sets records nothing.
        EXPECT_EQ(helper.undoManager()->stack().count(), 0);
        // A custom set has both segments, so the switch is there and the page starts on the tags.
        emit list->editTagSet(custom);
        EXPECT_FALSE(helper.tagSetPage()->segments()->isHidden());
        EXPECT_EQ(helper.tagSetPage()->segments()->currentIndex(), int(ConfigureTagSetPage::TagsSegment));
        helper.cancelButton()->click();
        settle();
        list->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        SelectBehaviourPage* kinds = helper.selectBehaviourPage();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(kinds));
        QAbstractButton* dial = kinds->itemWidget(QVariant::fromValue(TagSet::RotaryDial));
        ASSERT_NE(dial, nullptr);
        EXPECT_FALSE(dial->isEnabled());
        // A second kind is checked too, so that a menu with all its cards disabled would not pass.
        EXPECT_TRUE(kinds->itemWidget(QVariant::fromValue(TagSet::Custom))->isEnabled());
        EXPECT_FALSE(kinds->isAvailable(TagSet::RotaryDial));
        EXPECT_TRUE(dial->property("description").toString().isEmpty() ||
                    dial->property("description").toString() == QStringLiteral("Already added to the project"));
        // Nothing here finishes the helper. If it is still open afterwards, runHelper closes it.
        helper.backButton()->click();
    });
}

// A tag made in a season set is dated 1 January and numbered next; Cancel
// takes it away, Create keeps it as "Create tag for" the set.
TEST_F(ConfigureTagsTest, ANewSeasonTagIsOneStepOrNothing)
{
    const std::uint32_t season = readyMade(TagSet::Season);
    const std::size_t tags = tagsOf(season).size();
    // Tag numbers are counted within a set, so the next number is asked for with the season set as
    // its scope.
    const std::uint32_t next = UsageTracker::peekUserNumber(Tag::_getArrayId(), season);
    QString createText;
    QString title;
    QString finishText;
    std::int64_t madeId = -1;
    bool removedOnCancel = false;
    runHelper([&](ConfigureTagsHelper& helper) {
        emit helper.tagSetsPage()->editTagSet(season);
        auto* tagsWidget = qobject_cast<CommonTagsWidget*>(helper.tagSetPage()->currentTagsWidget());
        ASSERT_NE(tagsWidget, nullptr);
        tagsWidget->tagList()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        ConfigureTagPage* page = helper.tagPage();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
        ASSERT_NE(page->currentWidget(), nullptr);
        // The id is signed and wider than an archive id, which leaves room for "no tag", so it is
        // checked before it is narrowed.
        const std::int64_t first = page->currentWidget()->tagId();
        ASSERT_GE(first, 0);
        const auto made = Archive::findObject<AnnualEventTag>(std::uint32_t(first));
        ASSERT_TRUE(made);
        // Months count from 0 and days from 1, so 0 and 1 are 1 January.
        EXPECT_EQ(made->getMonth(), 0);
        EXPECT_EQ(made->getDay(), 1);
        EXPECT_EQ(made->getUserNumber(), next);
        helper.cancelButton()->click();
        settle();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.tagSetPage()));
        // Both sides are checked: the tag object is gone, and the set no longer lists it.
        removedOnCancel = !Archive::findObject<Tag>(std::uint32_t(first)) && tagsOf(season).size() == tags;
        tagsWidget->tagList()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        ASSERT_NE(page->currentWidget(), nullptr);
        // These are read while the page is open, as Finish leaves it.
        madeId = page->currentWidget()->tagId();
        createText = page->undoManager()->text;
        title = page->titleLabel()->text();
        finishText = helper.finishButton()->text();
        helper.finishButton()->click();
        settle();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.tagSetPage()));
        // The tag page has a stack of its own. On Create its work becomes one step on the set
        // page's stack, whose last entry is therefore the one to read.
        QUndoStack& pageStack = helper.tagSetPage()->undoManager()->stack();
        ASSERT_GE(pageStack.count(), 1);
        EXPECT_EQ(pageStack.text(pageStack.count() - 1), QStringLiteral("Create tag for season"));
        // The set page is finished first and then the helper. Each level hands its changes to the
        // one above it.
        helper.finishButton()->click();
        settle();
        helper.finishButton()->click();
    });
    EXPECT_TRUE(removedOnCancel);
    EXPECT_EQ(createText, QStringLiteral("Create tag for season"));
    EXPECT_EQ(title, QStringLiteral("Create a season tag"));
    EXPECT_EQ(finishText, QStringLiteral("Create"));
    ASSERT_GE(madeId, 0);
    EXPECT_EQ(tagsOf(season).size(), tags + 1);
    EXPECT_TRUE(Archive::findObject<Tag>(std::uint32_t(madeId)));
}

// Making a tag with events the default asks first; undo brings back the
// events and the old order.
TEST_F(ConfigureTagsTest, SetAsDefaultAsksAndUndoRestoresEventsAndOrder)
{
    const std::uint32_t custom = readyMade(TagSet::Custom);
    const std::vector<std::uint32_t> tags = tagsOf(custom);
    // The event is on the tag about to become the default, which is what makes the button ask.
    const std::uint32_t event = eventFor(tags[1]);
    QStringList questions;
    runHelper([&](ConfigureTagsHelper& helper) {
        emit helper.tagSetsPage()->editTagSet(custom);
        helper.editTag(tags[1]);
        ConfigureTagPage* page = helper.tagPage();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
        auto* widget = qobject_cast<CommonTagWidget*>(page->currentWidget());
        ASSERT_NE(widget, nullptr);
        // isVisibleTo() asks whether the button would show if its page did, so it does not depend
        // on the window's state.
        ASSERT_TRUE(widget->setAsDefaultButton()->isVisibleTo(widget));
        // Queued before the click, because the click opens the question and waits for the answer.
        answerNext(QStringLiteral("Cancel"), &questions);
        widget->setAsDefaultButton()->click();
        EXPECT_EQ(tagsOf(custom), tags);
        answerNext(QStringLiteral("Delete Events"), &questions);
        widget->setAsDefaultButton()->click();
        settle();
        EXPECT_EQ(tagsOf(custom).front(), tags[1]);
        EXPECT_FALSE(eventExists(event));
        EXPECT_TRUE(widget->defaultLabel()->isVisibleTo(widget));
        QUndoStack& pageStack = page->undoManager()->stack();
        // A count of one shows that the cancelled click recorded nothing and that the event
        // deletion and the reorder share a step.
        ASSERT_EQ(pageStack.count(), 1);
        pageStack.undo();
        settle();
        EXPECT_EQ(tagsOf(custom), tags);
        EXPECT_TRUE(eventExists(event));
        // The three clicks leave the tag page, the set page and the helper in turn. No answers are
        // queued for them: the only change has been undone, so there is nothing to ask about.
        helper.cancelButton()->click();
        settle();
        helper.cancelButton()->click();
        settle();
        helper.cancelButton()->click();
    });
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains(
        QStringLiteral("This tag has scheduled events. Setting it as the default tag will delete these events. "
                       "Are you sure?")))
        << questions[0].toStdString();
}

// Two selected sets: Edit off, Delete on, the plural question; undo of the
// deletion brings back numbers, tags and events. Cancel asks only after edits.
TEST_F(ConfigureTagsTest, DeletingSetsAsksInThePluralAndCancelAsksOnlyAfterEdits)
{
    const std::uint32_t first = readyMade(TagSet::Custom);
    const std::uint32_t second = readyMade(TagSet::Season);
    const std::uint32_t number = Archive::findObject<TagSet>(second)->getUserNumber();
    const std::vector<std::uint32_t> seasonTags = tagsOf(second);
    // The event hangs on a tag of the first set, so deleting the sets has to take it along and
    // undo has to bring it back.
    const std::uint32_t event = eventFor(tagsOf(first)[1]);
    QStringList questions;
    bool closedAtOnce = false;
    runHelper([&](ConfigureTagsHelper& helper) {
        // The untouched helper has to close without a question. No answer is queued, so a question
        // would find nobody to click it.
        helper.cancelButton()->click();
        settle();
        closedAtOnce = !helper.isVisible();
    });
    EXPECT_TRUE(closedAtOnce);
    runHelper([&](ConfigureTagsHelper& helper) {
        TagSetsPage* list = helper.tagSetsPage();
        QItemSelectionModel* selection = list->objectView()->view()->selectionModel();
        selection->select(rowOfSet(*list, first), QItemSelectionModel::Select);
        // Select without clearing adds to the first selection, which leaves both sets selected.
        selection->select(rowOfSet(*list, second), QItemSelectionModel::Select);
        EXPECT_FALSE(list->objectView()->action(ObjectViewWidget::EditAction)->isEnabled());
        EXPECT_TRUE(list->objectView()->action(ObjectViewWidget::DeleteAction)->isEnabled());
        answerNext(QStringLiteral("Delete"), &questions);
        list->objectView()->action(ObjectViewWidget::DeleteAction)->trigger();
        settle();
        EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("There are no tag sets."));
        EXPECT_FALSE(eventExists(event));
        // This is the helper's own stack. The project's stack has not received anything yet.
        helper.undoManager()->stack().undo();
        settle();
        EXPECT_EQ(Archive::findObject<TagSet>(second)->getUserNumber(), number);
        EXPECT_EQ(tagsOf(second), seasonTags);
        EXPECT_TRUE(eventExists(event));
        // The deletion is done again so that the helper has a change to lose, otherwise Cancel
        // would close it without asking.
        helper.undoManager()->stack().redo();
        settle();
        // "Cancel" here answers the question about discarding, so the helper stays open with its
        // changes.
        answerNext(QStringLiteral("Cancel"), &questions);
        helper.cancelButton()->click();
        settle();
        EXPECT_TRUE(helper.isVisible());
        answerNext(QStringLiteral("Discard"), &questions);
        helper.cancelButton()->click();
        settle();
        EXPECT_FALSE(helper.isVisible());
    });
    ASSERT_EQ(questions.size(), 3);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Do you want to delete these tag sets?")))
        << questions[0].toStdString();
    // Discard has undone the repeated deletion, so the first set and its event are back in the
    // project.
    EXPECT_TRUE(Archive::findObject<TagSet>(first));
    EXPECT_TRUE(eventExists(event));
}

// Deleting a set whose tags events recall says so in its question; Cancel
// keeps the set and the events, Delete takes both.
TEST_F(ConfigureTagsTest, DeletingASetSaysWhichEventsGoWithIt)
{
    // With the English catalogue loaded, counted texts take their real plural, as in "2 events".
    // It has to exist before the helper builds its question.
    const AppTest::EnglishCatalogue catalogue;
    ASSERT_TRUE(catalogue.isLoaded());
    const std::uint32_t set = readyMade(TagSet::Custom);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    ASSERT_GE(tags.size(), 2u);
    // One event on each of two tags makes the total of 2 in the question, so the events are
    // counted over the whole set and not just its default tag.
    const std::uint32_t first = eventFor(tags[0]);
    const std::uint32_t second = eventFor(tags[1]);
    // The name is taken now because the set no longer exists when the questions are checked.
    const QString name = TextUtils::tagSetName(set).text;
    QStringList questions;
    runHelper([&](ConfigureTagsHelper& helper) {
        TagSetsPage* list = helper.tagSetsPage();
        list->objectView()->view()->selectionModel()->select(rowOfSet(*list, set),
                                                              QItemSelectionModel::ClearAndSelect);
        answerNext(QStringLiteral("Cancel"), &questions);
        list->objectView()->action(ObjectViewWidget::DeleteAction)->trigger();
        settle();
        EXPECT_TRUE(Archive::findObject<TagSet>(set));
        EXPECT_TRUE(eventExists(first));
        answerNext(QStringLiteral("Delete"), &questions);
        list->objectView()->action(ObjectViewWidget::DeleteAction)->trigger();
        settle();
        EXPECT_FALSE(Archive::findObject<TagSet>(set));
        EXPECT_FALSE(eventExists(first));
        EXPECT_FALSE(eventExists(second));
        // The deletion is confirmed by finishing, so the helper closes without a question about
        // discarding.
        helper.finishButton()->click();
    });
    ASSERT_EQ(questions.size(), 2);
    for (const QString& question : questions)
        EXPECT_TRUE(question.contains("Deleting " + name + " also removes 2 events.")) << question.toStdString();
}

// The capacity notices come before anything is made: 40 sets, 20 tags in
// a set, 7 in a type-of-day set.
TEST_F(ConfigureTagsTest, FullProjectsAndSetsShowTheirNoticeAndMakeNothing)
{
    std::uint32_t custom = 0;
    std::uint32_t days = 0;
    edit([&] {
        for (std::uint32_t i = 0; i < ConfigureTagsHelper::TagSetCapacity; ++i) {
            const std::uint8_t kind = i == 0 ? TagSet::TypeOfDay : TagSet::Custom;
            // The first round makes the type-of-day set and the others make custom ones. custom is
            // overwritten each time and ends as the last set made.
            const std::uint32_t id = *VeskoOperations::createTagSet(kind, {});
            (i == 0 ? days : custom) = id;
        }
        // Fills up from whatever number of tags a new set starts with, so the test does not depend
        // on that number.
        while (TarnelOperations::tagCount(custom) < 20)
            TarnelOperations::addTagToTagSet(std::make_shared<Tag>(), custom);
        while (TarnelOperations::tagCount(days) < 7)
            TarnelOperations::addTagToTagSet(std::make_shared<DaysOfWeekTag>(), days);
    });
    // Counted after the filling, so any tag made by a refused Add would show at the end.
    const std::uint32_t tagCount = Archive::getArrayObjectCount(Tag::_getArrayId());
    QStringList notices;
    runHelper([&](ConfigureTagsHelper& helper) {
        answerNext(QStringLiteral("Ok"), &notices);
        helper.tagSetsPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        // The kind menu must not open: the notice takes its place and the list stays in front.
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.tagSetsPage()));
        for (const std::uint32_t set : {custom, days}) {
            emit helper.tagSetsPage()->editTagSet(set);
            auto* tagsWidget = qobject_cast<CommonTagsWidget*>(helper.tagSetPage()->currentTagsWidget());
            ASSERT_NE(tagsWidget, nullptr);
            answerNext(QStringLiteral("Ok"), &notices);
            tagsWidget->tagList()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
            EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.tagSetPage()));
            // The refused Add changed nothing, so this page closes without a question and the next
            // set can be opened.
            helper.cancelButton()->click();
            settle();
        }
        helper.cancelButton()->click();
    });
    ASSERT_EQ(notices.size(), 3);
    // The notices are in the order of the attempts: a new set first, then a tag in the custom set,
    // then one in the type-of-day set.
    EXPECT_TRUE(notices[0].contains(QStringLiteral("The maximum number of 40 set(s) of tags have already been created.")))
        << notices[0].toStdString();
    EXPECT_TRUE(
        notices[1].contains(QStringLiteral("The maximum number of 20 tag(s) have already been created in the tag set.")))
        << notices[1].toStdString();
    EXPECT_TRUE(
        notices[2].contains(QStringLiteral("The maximum number of 7 tag(s) have already been created in the tag set.")))
        << notices[2].toStdString();
    EXPECT_EQ(Archive::getArrayObjectCount(TagSet::_getArrayId()), ConfigureTagsHelper::TagSetCapacity);
    EXPECT_EQ(Archive::getArrayObjectCount(Tag::_getArrayId()), tagCount);
}

// A set that does not fit the tag array is reported as "Create tags" and
// leaves nothing behind; the helper returns to its list.
TEST_F(ConfigureTagsTest, AFailedCreationIsReportedAndLeavesNoHalfSet)
{
    // The tag array filled to its last free place.
    std::vector<Archive::ObjectId> filler;
    // Each tag gets its own edit, so the one that no longer fits fails alone and the earlier ones
    // stay. The id is stored after addObject() has succeeded, so filler holds only tags that are
    // really there.
    for (;;) {
        try {
            edit([&] {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(Tag::_getArrayId(), id, Archive::PointerBase(std::make_shared<Tag>()));
                filler.push_back(id);
            });
        } catch (const Archive::archive_exception&) {
            break;
        }
    }
    ASSERT_FALSE(filler.empty());
    edit([&] {
        // One place is freed so that the array is not quite full. A set that needs more than one
        // tag can then begin to be made and fail on the way, which is the case that could leave
        // something behind.
        Archive::removeObject(Tag::_getArrayId(), Archive::get(Tag::_getArrayId(), filler.back()));
    });
    // Counted after the place was freed, so the free place has to be there again at the end.
    const std::uint32_t sets = Archive::getArrayObjectCount(TagSet::_getArrayId());
    const std::uint32_t tags = Archive::getArrayObjectCount(Tag::_getArrayId());
    QStringList contexts;
    // The handler is global and the replacement refers to a local list, so the old one is put back
    // before the test returns. An ASSERT placed in the test body between these lines could return
    // early and leave it in place.
    const auto previous = ArchiveCommand::archiveErrorHandler;
    ArchiveCommand::archiveErrorHandler = [&](const QString& context, const Archive::archive_exception&) {
        contexts << context;
    };
    bool backOnList = false;
    runHelper([&](ConfigureTagsHelper& helper) {
        helper.tagSetsPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        // The failure happens inside this click, and the handler above takes the report where the
        // program would tell the user.
        chooseKind(helper, TagSet::Season);
        settle();
        backOnList = helper.getCurrentPage() == static_cast<HelperPage*>(helper.tagSetsPage());
        helper.finishButton()->click();
    });
    ArchiveCommand::archiveErrorHandler = previous;
    // Comparing the whole list also shows that the failure was reported once.
    EXPECT_EQ(contexts, QStringList{QStringLiteral("Create tags")});
    EXPECT_TRUE(backOnList);
    EXPECT_EQ(Archive::getArrayObjectCount(TagSet::_getArrayId()), sets);
    EXPECT_EQ(Archive::getArrayObjectCount(Tag::_getArrayId()), tags);
}

// Without an open project the helper does not start.
TEST(ConfigureTagsWithoutProject, TheHelperRefusesToStart)
{
    AppTest::EngineFixture fixture;
    // The engine is running but no project has been activated. The services it hands out exist all
    // the same, so the helper can be constructed.
    VeskoAppEngine& engine = fixture.make();
    ConfigureTagsHelper helper({engine.tagModel(), engine.services().undoFramework(), engine.services().commandServices(), engine.services().flavour(),
                                engine.colourPalettes()});
    EXPECT_FALSE(helper.start());
    // exec() has to return 0 at once. No timer is queued to close the helper here, so one that did
    // start would keep the test waiting.
    EXPECT_EQ(helper.exec(), 0);
}

} // namespace ConfigureTagsTestFile
