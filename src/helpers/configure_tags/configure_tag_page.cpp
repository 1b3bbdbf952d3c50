/*
 * Shows one tag in the editor filed for the kind of its set and, in create mode, makes that tag
 * first. createTag just notes the set; onActivated later makes the tag and hands its id to
 * loadTag, whereas setTag looks up the set and calls loadTag directly. m_creating,
 * m_parentTagSetId and m_current describe the current visit, and canLeave resets them, which the
 * next createTag and onActivated depend on. Changes in the tag model arrive through tagSetChanged
 * and tagChanged and refresh the shown editor.
 */
#include "helpers/configure_tags/configure_tag_page.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/reorder_tag_command.h"
#include "helpers/configure_tags/common_tag_widget.h"
#include "helpers/configure_tags/configure_tag_widget.h"
#include "helpers/configure_tags/tag_name_component.h"
#include "helpers/helper_contract.h"
#include "helpers/helper_undo_manager.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "operations/schedule_builder.h"
#include "operations/tag_operations.h"
#include "pellin_widgets/app/archive_command.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The tag class a set of that kind holds; null for a kind whose tags are not made here.
std::shared_ptr<Tag> newTagOfKind(std::uint8_t kind)
{
    switch (kind) {
    case TagSet::TwentyFourHourRhythm:
        return std::make_shared<AstroOrActualTimeTag>();
    case TagSet::TypeOfDay:
        return std::make_shared<DaysOfWeekTag>();
    case TagSet::Season: {
        auto tag = std::make_shared<AnnualEventTag>();
        // A new season starts on 1 January.
        tag->setMonth(0);
        // Months count from 0 and days from 1, so 0 and 1 together give 1 January.
        tag->setDay(1);
        return tag;
    }
    case TagSet::Custom:
        return std::make_shared<Tag>();
    // makeTag turns this null into -1, and no tag is added.
    default:
        return nullptr;
    }
}

} // namespace

ConfigureTagPage::ConfigureTagPage(HelperWidget& helper, const ConfigureTagsServices& services)
    : ConfigureTagOrTagSetPage(helper, services)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new VeskoTitleLabel(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_title);
    layout->addWidget(m_stack);
    layout->addStretch(1);
}

void ConfigureTagPage::addTagWidget(ConfigureTagWidget* widget)
{
    if (!widget)
        return;
    const std::uint8_t kind = widget->tagSetType();
    if (const auto filed = m_widgets.find(kind); filed != m_widgets.end()) {
        // Removing a widget from the stack does not delete it, hence the deleteLater below, which
        // waits until control is back in the event loop.
        m_stack->removeWidget(filed->second);
        // Without this m_current would point at a deleted editor.
        if (m_current == filed->second)
            m_current = nullptr;
        filed->second->deleteLater();
    }
    m_widgets[kind] = widget;
    m_stack->addWidget(widget);
    connect(widget, &ConfigureTagWidget::validityChanged, this, &HelperPage::validityChanged);
    // The cast gives null for an editor that is not a CommonTagWidget, and such an editor has no
    // setAsDefault signal to connect.
    if (auto* common = qobject_cast<CommonTagWidget*>(widget))
        connect(common, &CommonTagWidget::setAsDefault, this, &ConfigureTagPage::setShownTagAsDefault);
}

ConfigureTagWidget* ConfigureTagPage::tagWidget(std::uint8_t kind) const
{
    const auto found = m_widgets.find(kind);
    return found == m_widgets.end() ? nullptr : found->second;
}

void ConfigureTagPage::createTag(std::uint32_t tagSetId)
{
    // The page forgets its set whenever it is left.
    if (m_parentTagSetId != -1)
        HelperContract::broken("parentTagSetId == Archive::INVALID_OBJECT",
                               "helpers/configure_tags/configure_tags_helper_pages");
    m_creating = true;
    m_parentTagSetId = tagSetId;
}

void ConfigureTagPage::setTag(std::uint32_t tagId)
{
    m_creating = false;
    const std::uint32_t set = UsageTracker::getTagSetOfTag(tagId);
    // NoId is translated to -1 here, since an unsigned id widened to 64 bits is never negative and
    // would pass the sign tests elsewhere.
    m_parentTagSetId = set == UsageRecords::NoId ? -1 : std::int64_t(set);
    loadTag(tagId);
}

void ConfigureTagPage::loadTag(std::int64_t tagId)
{
    const auto tagSet = m_parentTagSetId < 0 ? Archive::ConstObjectPtr<TagSet>()
                                             : Archive::findObject<TagSet>(std::uint32_t(m_parentTagSetId));
    ConfigureTagWidget* widget = tagSet ? tagWidget(std::uint8_t(tagSet->getType())) : nullptr;
    // With no set or no editor for its kind the page keeps its state; on a fresh visit m_current
    // is then null and isComplete stays false.
    if (!widget)
        return;
    m_current = widget;
    widget->setTag(tagId);
    m_stack->setCurrentWidget(widget);
    setFocusProxy(widget);
    // Must follow the assignment of m_current and setTag, because the texts are built from the
    // editor's tag id.
    retranslate();
    emit validityChanged();
}

std::int64_t ConfigureTagPage::makeTag()
{
    const QString context = tr("Create tag helper page");
    return ArchiveCommand::editOutsideStack(context, [&]() -> std::int64_t {
        const auto tagSet = Archive::findObject<TagSet>(std::uint32_t(m_parentTagSetId));
        std::shared_ptr<Tag> tag = tagSet ? newTagOfKind(std::uint8_t(tagSet->getType())) : nullptr;
        // Reached when the set is not found or its kind is not one newTagOfKind makes.
        if (!tag)
            return -1;
        const std::uint32_t id = TarnelOperations::addTagToTagSet(tag, std::uint32_t(m_parentTagSetId));
        if (id == UsageRecords::NoId)
            return -1;
        // The set goes to the schedule builder once the tag is in it; a failed add has returned
        // before this.
        VeskoOperations::ScheduleBuilder().addTagSet(std::uint32_t(m_parentTagSetId));
        return id;
    });
}

void ConfigureTagPage::onActivated()
{
    // An editor already showing means the tag has been made, so activating the page again does not
    // make a second one.
    if (!m_creating || m_current)
        return;
    const std::int64_t made = makeTag();
    // After a failure m_current stays null and m_creating stays true, so the page is not complete
    // and the next activation tries again.
    if (made >= 0)
        loadTag(made);
}

void ConfigureTagPage::retranslate()
{
    if (!m_current)
        return;
    m_current->retranslate();
    const std::uint32_t setId = std::uint32_t(m_parentTagSetId);
    const auto tagSet = Archive::findObject<TagSet>(setId);
    const QString kind = tagSet ? TextUtils::tagSetTypeName(tagSet->getType()).toLower() : QString();
    m_title->setText(m_creating ? tr("Create a %1 tag").arg(kind) : tr("Configure the %1 tag").arg(kind));
    const QString setName = TextUtils::tagSetName(setId).text.toLower();
    if (undoManager()) {
        // The text for the undo step, in lower case after its first word: creating in a set named
        // Season gives "Create tag for season", and editing its tag Spring gives "Configure spring
        // in season".
        undoManager()->text =
            m_creating ? tr("Create tag for %1").arg(setName)
                       : tr("Configure %1 in %2")
                             .arg(TextUtils::tagName(std::uint32_t(m_current->tagId())).toLower(), setName);
    }
    setFinishButtonText(m_creating ? tr("Create") : tr("Commit"));
}

bool ConfigureTagPage::isComplete() const
{
    return m_current && m_current->isValid();
}

TagNameComponent* ConfigureTagPage::shownName() const
{
    // qobject_cast accepts null, so having no editor and having one without a name field both end
    // in null.
    const auto* common = qobject_cast<const CommonTagWidget*>(m_current);
    return common ? common->nameComponent() : nullptr;
}

bool ConfigureTagPage::hasTypingNotCommitted() const
{
    const TagNameComponent* name = shownName();
    return name && name->hasTypingNotCommitted();
}

bool ConfigureTagPage::canLeave(HelperLeaveReason reason)
{
    const bool goingBack = reason == HelperLeaveReason::Back || reason == HelperLeaveReason::Cancel;
    // The question comes before anything is changed, so that staying on the page leaves the typing
    // and the shown tag as they were.
    if (goingBack && hasUnsavedChanges() && !confirmDiscardChanges())
        return false;
    // Typing is settled while m_current is still set, since shownName finds the field through it:
    // it is dropped on the way back and committed on the way forward.
    if (TagNameComponent* name = shownName())
        goingBack ? name->dropTyping() : name->commitTyping();
    if (m_current)
        m_current->setTag(-1);
    // These values make the page ready for the next visit: onActivated makes a tag only while
    // m_current is null, and createTag expects the set to be -1.
    m_current = nullptr;
    m_parentTagSetId = -1;
    m_creating = false;
    return true;
}

void ConfigureTagPage::tagSetChanged(std::uint32_t tagSetId)
{
    if (m_current && m_parentTagSetId >= 0 && tagSetId == std::uint32_t(m_parentTagSetId))
        m_current->refresh();
}

void ConfigureTagPage::tagChanged(std::uint32_t tagId)
{
    // The comparison is made in 64 bits, so an editor without a tag, whose id is -1, matches no
    // changed tag.
    if (!m_current || m_current->tagId() != std::int64_t(tagId))
        return;
    m_current->refresh();
    // The undo text contains the tag's name, so it is built again after a change.
    retranslate();
}

void ConfigureTagPage::setShownTagAsDefault()
{
    if (!m_current || m_current->tagId() < 0)
        return;
    const auto tagId = std::uint32_t(m_current->tagId());
    if (UsageTracker::getEventsForTag(tagId).any()) {
        const QVariant answer = showMessage(
            tr("Delete scheduled events"),
            tr("This tag has scheduled events. Setting it as the default tag will delete these events. Are you sure?"),
            {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
             HelperChoice{tr("Delete Events"), QString(), HelperChoiceKind::Destructive, true}});
        // Cancel carries false and Delete Events true; an invalid answer, with no choice made,
        // counts as Cancel.
        if (!answer.isValid() || !answer.toBool())
            return;
    }
    auto command = std::make_unique<ReorderTagCommand>(tagId, 0, m_services.commands);
    m_services.undo.push(command);
}
