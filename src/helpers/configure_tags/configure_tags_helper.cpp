/*
 * Builds the pages of the helper, fills the set page and the tag page with widgets for the
 * different kinds, and steers between the pages. Pages and widgets signal a wish; the handlers
 * here check the current page or the capacities, pause the set page's undo recording when a deeper
 * page takes over, and bind and show the target page. Finish and Cancel on an inner page become
 * navigation: canFinish and canCancel go back and answer false, which keeps the helper open.
 */
#include "helpers/configure_tags/configure_tags_helper.h"

#include "appengine/flavours/flavour_definition.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/configure_tags/common_tag_set_properties_widget.h"
#include "helpers/configure_tags/common_tag_widget.h"
#include "helpers/configure_tags/common_tags_widget.h"
#include "helpers/configure_tags/opening_times/configure_open_period_page.h"
#include "helpers/configure_tags/opening_times/opening_times_tags_widget.h"
#include "helpers/configure_tags/annual_event_tag_widget.h"
#include "helpers/configure_tags/astro_or_actual_tag_widget.h"
#include "helpers/configure_tags/day_or_night_tags_widget.h"
#include "helpers/configure_tags/days_of_week_tag_widget.h"
#include "helpers/configure_tags/type_of_day_tags_widget.h"
#include "helpers/configure_tags/configure_tag_page.h"
#include "helpers/configure_tags/configure_tag_set_page.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/configure_tags/tag_list_widget.h"
#include "helpers/configure_tags/tag_sets_page.h"
#include "helpers/helper_undo_manager.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "operations/tag_operations.h"
#include "pellin_widgets/app/archive_command.h"
#include "style/object_view_widget.h"

#include <QAction>
#include <QMetaType>

namespace {

// The kinds whose tags the user adds, edits and deletes.
constexpr std::uint8_t KindsWithTagEditing[] = {TagSet::Custom, TagSet::TwentyFourHourRhythm, TagSet::TypeOfDay,
                                                TagSet::Season};
// Kinds with a fixed set of tags shown in a list of their own.
constexpr std::uint8_t KindsWithFixedTags[] = {TagSet::DayNight, TagSet::OpeningTimes, TagSet::RotaryDial};
// createTagSetWidgets gives these kinds a properties widget and no tags widget.
constexpr std::uint8_t KindsWithPropertiesOnly[] = {TagSet::Emergency, TagSet::Occupancy};

// Collects the run label, the number of program positions and a label lookup for a new rotary-dial
// set; a flavour without a dial gives an empty value. The lookup keeps a plain pointer to the dial
// that the flavour owns, so the result may be used only while the flavour lives.
VeskoOperations::RotaryDialNames rotaryDialNames(const FlavourDefinition& flavour)
{
    if (!flavour.rotaryDial)
        return {};
    const RotaryDialProperties* dial = flavour.rotaryDial.get();
    return {dial->runPositionLabel(), dial->programPositionCount(),
            [dial](unsigned position) { return dial->programPositionLabel(position); }};
}

} // namespace

// The order matters: createTagSetWidgets adds to pages that createPages has made, and the texts
// are set once all of them exist.
ConfigureTagsHelper::ConfigureTagsHelper(const ConfigureTagsServices& services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent)
    , m_services(services)
{
    qRegisterMetaType<TagSet::Type>("TagSet::Type");
    createPages();
    createTagSetWidgets();
    retranslate();
    showFirstPage();
}

ConfigureTagsHelper::~ConfigureTagsHelper() = default;

void ConfigureTagsHelper::createPages()
{
    m_tagSets = new TagSetsPage(*this, m_services);
    m_behaviour = new SelectBehaviourPage(*this);
    m_tagSetPage = new ConfigureTagSetPage(*this, m_services);
    m_tagPage = new ConfigureTagPage(*this, m_services);
    m_openPeriodPage = new ConfigureOpenPeriodPage(*this, m_services);
    addPage(TagSetsPageId, m_tagSets);
    addPage(SelectBehaviourPageId, m_behaviour);
    addPage(ConfigureTagSetPageId, m_tagSetPage);
    addPage(ConfigureTagPageId, m_tagPage);
    addPage(OpenPeriodPageId, m_openPeriodPage);
    // Shared by the list and the three configuring pages; the page for choosing a kind offers Back
    // instead, since choosing an entry is what moves it forward.
    const HelperNavigationMask finishCancel = HelperNavigation::Finish | HelperNavigation::Cancel;
    m_tagSets->setButtonMask(finishCancel);
    m_behaviour->setButtonMask(HelperNavigation::Back);
    m_tagSetPage->setButtonMask(finishCancel);
    m_tagPage->setButtonMask(finishCancel);
    m_openPeriodPage->setButtonMask(finishCancel);
    connect(m_tagSets, &TagSetsPage::createNewTagSet, this, [this] {
        // The capacity is checked before a kind is chosen; onKindChosen creates the set without
        // counting again.
        if (hasTagSetCapacity())
            goToPage(SelectBehaviourPageId);
    });
    connect(m_tagSets, &TagSetsPage::editTagSet, this, [this](std::uint32_t tagSetId) {
        m_tagSetPage->setTagSet(tagSetId);
        goToPage(ConfigureTagSetPageId);
    });
    connect(m_behaviour, &HelperMenuPage::activated, this, &ConfigureTagsHelper::onKindChosen);
}

void ConfigureTagsHelper::createTagSetWidgets()
{
    for (const std::uint8_t kind : KindsWithTagEditing) {
        // Both branches yield a CommonTagsWidget pointer, so the wiring below serves the TypeOfDay
        // variant as well.
        auto* tags = kind == TagSet::TypeOfDay ? new TypeOfDayTagsWidget(m_services)
                                               : new CommonTagsWidget(kind, m_services);
        connect(tags, &CommonTagsWidget::createNewTag, this, &ConfigureTagsHelper::createNewTag);
        connect(tags, &CommonTagsWidget::editTag, this, &ConfigureTagsHelper::editTag);
        // The list asks through this callback, so the question appears in the helper. It captures
        // this and must not be called after the helper is gone.
        tags->tagList()->confirmEventDeletion = [this] { return confirmEventDeletion(); };
        m_tagSetPage->addTagsWidget(tags);
    }
    m_tagPage->addTagWidget(new CommonTagWidget(TagSet::Custom, m_services));
    m_tagPage->addTagWidget(new CommonTagWidget(TagSet::RotaryDial, m_services));
    m_tagPage->addTagWidget(new AstroOrActualTagWidget(m_services));
    m_tagPage->addTagWidget(new DaysOfWeekTagWidget(m_services));
    m_tagPage->addTagWidget(new AnnualEventTagWidget(m_services));
    // Just editTag is connected for the dial: its tags are a fixed set, so there is no request for
    // a new one to handle.
    auto* dial = new CommonTagsWidget(TagSet::RotaryDial, m_services);
    connect(dial, &CommonTagsWidget::editTag, this, &ConfigureTagsHelper::editTag);
    m_tagSetPage->addTagsWidget(dial);
    m_tagSetPage->addTagsWidget(new DayOrNightTagsWidget(m_services));
    createOpeningTimesWidget();
    // Together the three loops add 4 + 3 + 2 = 9 properties widgets, one for each kind listed at
    // the top. A new kind has to join one of those lists to get its properties view.
    for (const std::uint8_t kind : KindsWithTagEditing)
        m_tagSetPage->addPropertiesWidget(new CommonTagSetPropertiesWidget(kind, m_services));
    for (const std::uint8_t kind : KindsWithFixedTags)
        m_tagSetPage->addPropertiesWidget(new CommonTagSetPropertiesWidget(kind, m_services));
    for (const std::uint8_t kind : KindsWithPropertiesOnly)
        m_tagSetPage->addPropertiesWidget(new CommonTagSetPropertiesWidget(kind, m_services));
}

void ConfigureTagsHelper::createOpeningTimesWidget()
{
    // Periods are edited on a page of their own, so this widget's signals lead to the open-period
    // handlers instead of createNewTag and editTag.
    auto* week = new OpeningTimesTagsWidget(m_services);
    connect(week, &OpeningTimesTagsWidget::addPeriod, this, &ConfigureTagsHelper::addOpenPeriod);
    connect(week, &OpeningTimesTagsWidget::editPeriod, this, &ConfigureTagsHelper::editOpenPeriod);
    m_tagSetPage->addTagsWidget(week);
}

// Opens the period page first and creates the period afterwards. A request is ignored unless the
// set page is showing a bound set, since the new period needs that set's id.
void ConfigureTagsHelper::addOpenPeriod(const TimeRangeInWeek& range)
{
    if (!m_tagSetPage->isCurrentPage() || m_tagSetPage->tagSetId() < 0)
        return;
    const std::int64_t tagSetId = m_tagSetPage->tagSetId();
    // Paused before the period page takes over, so that the set page does not record the edits
    // made there.
    m_tagSetPage->setUndoPaused(true);
    m_openPeriodPage->setCreating(true);
    m_openPeriodPage->setTagSetId(tagSetId);
    goToPage(OpenPeriodPageId);
    // Made once the page records, so that its Cancel takes the period back.
    const std::int64_t made = m_openPeriodPage->createOpenPeriod(range);
    // A negative id means that no period was made. The period page is already showing by then, so
    // the helper goes back to the set instead of leaving an editor without a period.
    if (made < 0) {
        returnToTagSetPage(tagSetId);
        return;
    }
    m_openPeriodPage->setOpenPeriod(made);
}

// Unlike addOpenPeriod, nothing has to be created under the page's recording, so the page is fully
// bound before it is shown.
void ConfigureTagsHelper::editOpenPeriod(std::int64_t eventId)
{
    if (!m_tagSetPage->isCurrentPage() || m_tagSetPage->tagSetId() < 0 || eventId < 0)
        return;
    m_tagSetPage->setUndoPaused(true);
    m_openPeriodPage->setCreating(false);
    m_openPeriodPage->setTagSetId(m_tagSetPage->tagSetId());
    m_openPeriodPage->setOpenPeriod(eventId);
    goToPage(OpenPeriodPageId);
}

void ConfigureTagsHelper::retranslate()
{
    setWindowTitle(tr("Configure Tag Sets"));
    setTitle(tr("Configure Tag Sets"));
    // The name of the helper's undo step is translated text too, so it is renewed with the titles.
    undoManager()->text = tr("Configure tag sets");
    HelperWidget::retranslate();
}

QSize ConfigureTagsHelper::contentSizeHint() const
{
    return {760, 560};
}

// An open project that lacks the tag-set array is refused as well.
bool ConfigureTagsHelper::start()
{
    // Without a project there are no tag sets to configure.
    return Archive::getCurrentDatabase() != Archive::NO_ID && Archive::getArray(TagSet::_getArrayId()) != nullptr;
}

// With 39 sets there is room for one more; at 40 the notice appears. The count passed to tr fills
// %n and selects the plural form.
bool ConfigureTagsHelper::hasTagSetCapacity()
{
    if (Archive::getArrayObjectCount(TagSet::_getArrayId()) < TagSetCapacity)
        return true;
    showNotice(tr("The tags couldn't be created."),
               tr("The maximum number of %n set(s) of tags have already been created.", nullptr, int(TagSetCapacity)),
               tr("Ok"));
    return false;
}

// Creates a set of the chosen kind on the set page. After a failure the helper returns to the
// list, not to the choice of kinds, because the set page would have nothing to show.
void ConfigureTagsHelper::onKindChosen(const QVariant& value)
{
    const auto kind = std::uint8_t(value.value<TagSet::Type>());
    // Shown first, so that the page records the creation.
    goToPage(ConfigureTagSetPageId);
    const std::int64_t made = createTagSet(kind);
    if (made < 0)
        goBackToPage(TagSetsPageId);
    else
        m_tagSetPage->setTagSet(std::uint32_t(made));
}

std::int64_t ConfigureTagsHelper::createTagSet(std::uint8_t kind)
{
    const QString context = tr("Create tags");
    // The result is widened to a signed 64-bit value so that each 32-bit id, 0 included, stays
    // distinct from the -1 that stands for failure.
    return ArchiveCommand::editOutsideStack(context, [&]() -> std::int64_t {
        const std::optional<std::uint32_t> made = VeskoOperations::createTagSet(kind, rotaryDialNames(m_services.flavour));
        return made ? std::int64_t(*made) : -1;
    });
}

// Checks two limits in turn, the project's and then the set's own, and shows a different notice
// for each. With 800 tags in the project the request is refused even if the set has room; with 799
// the set's limit decides.
void ConfigureTagsHelper::createNewTag()
{
    if (!m_tagSetPage->isCurrentPage() || m_tagSetPage->tagSetId() < 0)
        return;
    const auto tagSetId = std::uint32_t(m_tagSetPage->tagSetId());
    if (Archive::getArrayObjectCount(Tag::_getArrayId()) >= TagCapacity) {
        showNotice(tr("The tag couldn't be created."),
                   tr("The maximum number of %n tag(s) have already been created.", nullptr, int(TagCapacity)),
                   tr("Ok"));
        return;
    }
    const auto tagSet = Archive::findObject<TagSet>(tagSetId);
    // The limit depends on the set's kind; if the set can't be found, the limit of a Custom set is
    // used.
    const std::uint32_t most = TarnelOperations::maxTagsInTagSet(tagSet ? tagSet->getType() : TagSet::Custom);
    if (TarnelOperations::tagCount(tagSetId) >= most) {
        showNotice(tr("The tag couldn't be created."),
                   tr("The maximum number of %n tag(s) have already been created in the tag set.", nullptr, int(most)),
                   tr("Ok"));
        return;
    }
    m_tagSetPage->setUndoPaused(true);
    // The tag page receives the set's id and starts the tag itself, before it is shown.
    m_tagPage->createTag(tagSetId);
    goToPage(ConfigureTagPageId);
}

// Needs no set id, unlike createNewTag: the tag's id is enough for the tag page.
void ConfigureTagsHelper::editTag(std::uint32_t tagId)
{
    if (!m_tagSetPage->isCurrentPage())
        return;
    m_tagSetPage->setUndoPaused(true);
    m_tagPage->setTag(tagId);
    goToPage(ConfigureTagPageId);
}

// Binds the set again, which makes the set page load it anew, and goes back. A negative id skips
// the binding and leaves the page with the set it had. The result is always false, so that
// canFinish and canCancel can return it directly.
bool ConfigureTagsHelper::returnToTagSetPage(std::int64_t tagSetId)
{
    if (tagSetId >= 0)
        m_tagSetPage->setTagSet(std::uint32_t(tagSetId));
    goBackToPage(ConfigureTagSetPageId);
    return false;
}

// True lets the helper finish, which happens on the list and on the kind page. The tag and period
// pages supply the id of the set to return to.
bool ConfigureTagsHelper::canFinish()
{
    const HelperPage* current = getCurrentPage();
    if (current == m_tagSetPage) {
        goBackToPage(TagSetsPageId);
        return false;
    }
    if (current == m_tagPage)
        return returnToTagSetPage(m_tagPage->parentTagSetId());
    if (current == m_openPeriodPage)
        return returnToTagSetPage(m_openPeriodPage->tagSetId());
    return true;
}

// Follows the same way back as canFinish for the inner pages, but may ask before the helper itself
// is left.
bool ConfigureTagsHelper::canCancel()
{
    const HelperPage* current = getCurrentPage();
    if (current == m_tagSetPage) {
        goBackToPage(TagSetsPageId);
        return false;
    }
    if (current == m_tagPage)
        return returnToTagSetPage(m_tagPage->parentTagSetId());
    if (current == m_openPeriodPage)
        return returnToTagSetPage(m_openPeriodPage->tagSetId());
    if (current == m_behaviour)
        return true;
    // Reached from the list: with nothing to undo, Cancel goes through without a question;
    // otherwise the user's answer decides.
    return !undoManager()->canUndo() || confirmDiscardChanges();
}

bool ConfigureTagsHelper::confirmEventDeletion()
{
    const QVariant answer = showMessage(
        tr("Delete scheduled events"),
        tr("The tag that becomes the default tag has scheduled events. Deleting the default tag will delete these "
           "events. Are you sure?"),
        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
         HelperChoice{tr("Delete Events"), QString(), HelperChoiceKind::Destructive, true}});
    // Cancel carries false and Delete Events true; an invalid answer, with no choice made, counts
    // as a refusal.
    return answer.isValid() && answer.toBool();
}
