#include "helpers/configure_tags/select_behaviour_page.h"

#include "appengine/services/application_identity.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/tag_set.h"
#include "text_utils/text_utils.h"

#include <QVariant>

#include <map>

namespace {

// How many sets of one kind a project may hold (of the rotary dial one).
constexpr std::uint64_t SetsPerKind = 40;

} // namespace

const std::uint8_t SelectBehaviourPage::OfferedKinds[7] = {TagSet::DayNight,   TagSet::TwentyFourHourRhythm,
                                                           TagSet::OpeningTimes, TagSet::TypeOfDay,
                                                           TagSet::Season,     TagSet::RotaryDial,
                                                           TagSet::Custom};

SelectBehaviourPage::SelectBehaviourPage(HelperWidget& helper)
    : HelperMenuPage(helper)
{
    for (const std::uint8_t kind : OfferedKinds) {
        addItem(HelperChoice{QString(), QString(), HelperChoiceKind::Navigation,
                             QVariant::fromValue(TagSet::Type(kind))});
        m_available.set(kind);
    }
}

void SelectBehaviourPage::onActivated()
{
    for (const std::uint8_t kind : OfferedKinds) {
        const std::uint64_t count = UsageTracker::getTagSetCountOfType(kind);
        const bool available = kind == TagSet::RotaryDial ? count == 0 : count < SetsPerKind;
        m_available.set(kind, available);
        setItemEnabled(QVariant::fromValue(TagSet::Type(kind)), available);
    }
    retranslate();
}

void SelectBehaviourPage::retranslate()
{
    setTitle(tr("Select a behaviour for the tags"));
    const std::map<std::uint8_t, QString> descriptions{
        {TagSet::DayNight, tr("Activated by the position of the sun")},
        {TagSet::TwentyFourHourRhythm, tr("Activated at fixed or astronomical times")},
        {TagSet::TypeOfDay, tr("Activated on different days of the week")},
        {TagSet::OpeningTimes, tr("Activated during specific periods of the day")},
        {TagSet::Season, tr("Activated in different periods of the year")},
        {TagSet::RotaryDial, tr("Activated by turning the dial on %1").arg(VeskoIdentity::controllerName)},
        {TagSet::Custom, tr("Activated by the user")},
    };
    for (const std::uint8_t kind : OfferedKinds) {
        const QVariant value = QVariant::fromValue(TagSet::Type(kind));
        setItem(value, TextUtils::tagSetTypeName(kind),
                m_available.test(kind) ? descriptions.at(kind) : tr("Already added to the project"));
    }
    HelperMenuPage::retranslate();
}
