/*
 * Builds a column of property editors to suit one kind of tag set and fills them from whichever
 * set is loaded. Each editor is stored with a function that reads its value, so a refresh is one
 * loop that passes on the set's id and then the value. The kind is fixed at construction, and a
 * later load changes only the values. Edits do not pass through this widget: each component gets
 * the undo framework and command services when it is added.
 */
#include "helpers/configure_tags/common_tag_set_properties_widget.h"

#include "archive/typed_access.h"
#include "helpers/configure_tags/allow_manual_overrides_component.h"
#include "helpers/configure_tags/blink_warning_question_component.h"
#include "helpers/configure_tags/description_component.h"
#include "helpers/configure_tags/enable_component.h"
#include "helpers/configure_tags/entering_emergency_fade_time_component.h"
#include "helpers/configure_tags/exiting_emergency_fade_time_component.h"
#include "helpers/configure_tags/fade_time_component.h"
#include "helpers/configure_tags/occupancy_timeout_component.h"
#include "helpers/configure_tags/allow_schedule_edits_component.h"
#include "helpers/configure_tags/schedule_default_tag_component.h"
#include "helpers/configure_tags/time_of_day_component.h"
#include "helpers/configure_tags/timeout_component.h"
#include "model/core/update_time_tag_set.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "model/core/custom_tag_set.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/tag_set.h"

#include <QFrame>
#include <QTime>
#include <QVBoxLayout>

#include <chrono>

CommonTagSetPropertiesWidget::CommonTagSetPropertiesWidget(std::uint8_t tagSetType,
                                                           const ConfigureTagsServices& services, QWidget* parent)
    : ConfigureTagSetWidget(services, parent)
    , m_type(tagSetType)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = layout;
    if (tagSetType == TagSet::Custom) {
        // A custom set's column is the longest: it scrolls rather than squeezes.
        auto* scroll = new SemiScrollArea(Qt::Vertical, this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto* content = new QWidget(scroll);
        column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        scroll->setWidget(content);
        layout->addWidget(scroll, 1);
    }
    // add() places components into m_column, so it must point at the final column, the scrolled
    // one for a custom set, before addComponents runs.
    m_column = column;
    addComponents(tagSetType);
    // Added after the components so that spare height gathers below them.
    column->addStretch(1);
    if (!m_components.empty())
        setFocusProxy(m_components.front().component->editor());
    // Visibility is decided once, here; a hidden timeout is still loaded by each refresh.
    if (auto* timeout = component<TimeoutComponent>())
        timeout->setVisible(services.developerMode);
    retranslate();
}

// The order of the calls is the order on screen. A season set, for example, gets the enable
// switch, manual override, the hidden schedule option, the time of day and the fade.
void CommonTagSetPropertiesWidget::addComponents(std::uint8_t tagSetType)
{
    // Finds the set anew on each read instead of holding on to it. The reading functions capture
    // this lambda by value because they outlive this method.
    const auto set = [](std::uint32_t id) { return Archive::findObject<TagSet>(id); };
    const bool custom = tagSetType == TagSet::Custom;
    const bool scheduled = tagSetType == TagSet::DayNight || tagSetType == TagSet::TwentyFourHourRhythm ||
                           tagSetType == TagSet::OpeningTimes || tagSetType == TagSet::Season;
    if (custom)
        add<DescriptionComponent>([](std::uint32_t id) {
            const auto customSet = Archive::findObject<CustomTagSet>(id);
            return QVariant(customSet ? customSet->getDescription() : QString());
        });
    // The lookup is tested before use, so an id that finds no set reads as false.
    add<EnableComponent>([set](std::uint32_t id) { return QVariant(set(id) && set(id)->isEnabled()); });
    if (tagSetType != TagSet::TypeOfDay && tagSetType != TagSet::RotaryDial)
        add<AllowManualOverridesComponent>(
            [set](std::uint32_t id) { return QVariant(set(id) && set(id)->canControlPanelEdit()); });
    if (custom || scheduled) {
        add<AllowScheduleEditsComponent>(
            [set](std::uint32_t id) { return QVariant(set(id) && set(id)->canCalendarEdit()); });
        // The kinds whose schedule is made from their rules keep the option
        // loaded but out of reach.
        if (scheduled)
            m_components.back().component->setVisible(false);
    }
    if (custom || tagSetType == TagSet::DayNight || tagSetType == TagSet::OpeningTimes)
        add<ScheduleDefaultTagComponent>(
            [set](std::uint32_t id) { return QVariant(set(id) && set(id)->isDefaultTagVisibleOnSchedule()); });
    // These kinds are read as UpdateTimeTagSet, which has the update time; if the lookup fails,
    // the editor gets a null QTime.
    if (tagSetType == TagSet::TypeOfDay || tagSetType == TagSet::Season)
        add<TimeOfDayComponent>([](std::uint32_t id) {
            const auto updated = Archive::findObject<UpdateTimeTagSet>(id);
            return QVariant(updated ? updated->getUpdateTime() : QTime());
        });
    if (tagSetType == TagSet::Emergency) {
        add<EnteringEmergencyFadeTimeComponent>([](std::uint32_t id) {
            const auto emergency = Archive::findObject<EmergencyTagSet>(id);
            // The count is multiplied by 1000 for the component: a fade of 2 is passed as 2000.
            return QVariant(emergency ? int(emergency->getEnterFadeTime().count() * 1000) : 0);
        });
        add<ExitingEmergencyFadeTimeComponent>([](std::uint32_t id) {
            const auto emergency = Archive::findObject<EmergencyTagSet>(id);
            return QVariant(emergency ? int(emergency->getExitFadeTime().count() * 1000) : 0);
        });
        // An emergency set has its two own fades in place of the common one, so the rest is
        // skipped.
        return;
    }
    // This fade is passed as its plain count, without the factor of 1000 used for the emergency
    // fades.
    add<FadeTimeComponent>(
        [set](std::uint32_t id) { return QVariant(set(id) ? int(set(id)->getFadeTime().count()) : 0); });
    if (custom)
        add<TimeoutComponent>(
            [set](std::uint32_t id) { return QVariant(set(id) ? int(set(id)->getTimeout().count() * 1000) : 0); });
    if (tagSetType == TagSet::Occupancy) {
        // The same getTimeout value is scaled differently here: a count of 900 is passed as 15,
        // where the custom set's component would get 900000. The division drops any remainder, so
        // 90 gives 1. A missing set gives 1, not 0.
        add<OccupancyTimeoutComponent>(
            [set](std::uint32_t id) { return QVariant(set(id) ? int(set(id)->getTimeout().count() / 60) : 1); });
        add<BlinkWarningQuestionComponent>([](std::uint32_t id) {
            const auto occupancy = Archive::findObject<OccupancyTagSet>(id);
            return QVariant(occupancy && occupancy->isBlinkWarningOn());
        });
    }
}

// The components go before the widgets they placed.
CommonTagSetPropertiesWidget::~CommonTagSetPropertiesWidget() = default;

// Creates the component, places it at the end of the column and connects it to the services before
// it is stored. From then on m_components owns it, together with its reading function.
template <class Component>
void CommonTagSetPropertiesWidget::add(std::function<QVariant(std::uint32_t)> read)
{
    auto component = std::make_unique<Component>();
    component->addToColumn(m_column);
    component->undoFramework = &m_services.undo;
    component->commandServices = m_services.commands;
    component->retranslate();
    m_components.push_back(Shown{std::move(component), std::move(read)});
}

void CommonTagSetPropertiesWidget::retranslate()
{
    for (const Shown& shown : m_components)
        shown.component->retranslate();
}

void CommonTagSetPropertiesWidget::loadTagSet(std::uint32_t tagSetId)
{
    refresh(tagSetId);
}

void CommonTagSetPropertiesWidget::refresh(std::uint32_t tagSetId)
{
    // For an unknown id the components keep their old ids and values; going on would show the
    // readers' fallback values as if they were settings.
    if (!Archive::findObject<TagSet>(tagSetId))
        return;
    for (const Shown& shown : m_components) {
        // The id is set before the value, so that a component which consults objectId while taking
        // the value already refers to the new set.
        shown.component->objectId = int(tagSetId);
        shown.component->setValue(shown.read(tagSetId));
    }
}
