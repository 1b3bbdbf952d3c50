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
#include "model/core/custom_tag_set.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/tag_set.h"

#include <QVBoxLayout>

#include <chrono>

CommonTagSetPropertiesWidget::CommonTagSetPropertiesWidget(std::uint8_t tagSetType,
                                                           const ConfigureTagsServices& services, QWidget* parent)
    : ConfigureTagSetWidget(services, parent)
    , m_type(tagSetType)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto set = [](std::uint32_t id) { return Archive::findObject<TagSet>(id); };
    if (tagSetType == TagSet::Custom)
        add<DescriptionComponent>([](std::uint32_t id) {
            const auto custom = Archive::findObject<CustomTagSet>(id);
            return QVariant(custom ? custom->getDescription() : QString());
        });
    add<EnableComponent>([set](std::uint32_t id) { return QVariant(set(id) && set(id)->isEnabled()); });
    if (tagSetType != TagSet::TypeOfDay && tagSetType != TagSet::RotaryDial)
        add<AllowManualOverridesComponent>(
            [set](std::uint32_t id) { return QVariant(set(id) && set(id)->canControlPanelEdit()); });
    if (tagSetType == TagSet::Emergency) {
        add<EnteringEmergencyFadeTimeComponent>([](std::uint32_t id) {
            const auto emergency = Archive::findObject<EmergencyTagSet>(id);
            return QVariant(emergency ? int(emergency->getEnterFadeTime().count() * 1000) : 0);
        });
        add<ExitingEmergencyFadeTimeComponent>([](std::uint32_t id) {
            const auto emergency = Archive::findObject<EmergencyTagSet>(id);
            return QVariant(emergency ? int(emergency->getExitFadeTime().count() * 1000) : 0);
        });
    } else {
        add<FadeTimeComponent>(
            [set](std::uint32_t id) { return QVariant(set(id) ? int(set(id)->getFadeTime().count()) : 0); });
    }
    if (tagSetType == TagSet::Occupancy) {
        add<OccupancyTimeoutComponent>(
            [set](std::uint32_t id) { return QVariant(set(id) ? int(set(id)->getTimeout().count() / 60) : 1); });
        add<BlinkWarningQuestionComponent>([](std::uint32_t id) {
            const auto occupancy = Archive::findObject<OccupancyTagSet>(id);
            return QVariant(occupancy && occupancy->isBlinkWarningOn());
        });
    }
    layout->addStretch(1);
    retranslate();
}

// The components go before the widgets they placed.
CommonTagSetPropertiesWidget::~CommonTagSetPropertiesWidget() = default;

template <class Component>
void CommonTagSetPropertiesWidget::add(std::function<QVariant(std::uint32_t)> read)
{
    auto component = std::make_unique<Component>();
    component->addToColumn(static_cast<QVBoxLayout*>(layout()));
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
    if (!Archive::findObject<TagSet>(tagSetId))
        return;
    for (const Shown& shown : m_components) {
        shown.component->objectId = int(tagSetId);
        shown.component->setValue(shown.read(tagSetId));
    }
}
