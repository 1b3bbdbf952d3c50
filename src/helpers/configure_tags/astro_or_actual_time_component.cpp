/*
 * Edits when a tag starts, as a fixed time or as a sun event with an offset. A combo box picks the
 * kind and a stack shows either the time or the offset. User changes leave through signal handlers
 * as separate commands, whereas loading blocks those signals and writes the controls directly. For
 * ordering, the shown start can also be turned into seconds and a rank, with a nominal clock time
 * standing in for the sun event.
 */
#include "helpers/configure_tags/astro_or_actual_time_component.h"

#include "archive/typed_access.h"
#include "commands/set_tag_actual_time_command.h"
#include "commands/set_tag_astro_offset_command.h"
#include "commands/set_tag_astronomical_event_command.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "text_utils/description_helpers.h"
#include "text_utils/text_utils.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

#include <vector>

namespace {

constexpr int TimePage = 0;
constexpr int OffsetPage = 1;
// Equals Qt::UserRole, where addItem puts its user data; itemData, findData and currentData here
// must ask for the same role to get the event kind back.
constexpr int EventRole = 256;

// An event's nominal time of day (seconds) and its place among equal times.
struct Nominal
{
    std::int32_t seconds;
    std::int8_t rank;
};

Nominal nominal(std::uint8_t event)
{
    using C = AstroOrActualTimeComponent;
    // Ranks separate events that land on the same second: civil dawn plus 30 minutes is 19800 +
    // 1800 = 21600, the same as sunrise without an offset, but their ranks are 2 and 1.
    static const std::vector<std::pair<std::uint8_t, Nominal>> table{
        {C::NauticalDawn, {5 * 3600, 3}},        {C::CivilDawn, {5 * 3600 + 1800, 2}},
        {C::Sunrise, {6 * 3600, 1}},             {C::Sunset, {18 * 3600, -1}},
        {C::CivilDusk, {18 * 3600 + 1800, -2}}, {C::NauticalDusk, {19 * 3600, -3}},
    };
    for (const auto& [kind, time] : table)
        if (kind == event)
            return time;
    // Reached for a kind outside the table, such as FixedTime, which start() handles before
    // calling here.
    return {0, 0};
}

} // namespace

AstroOrActualTimeComponent::AstroOrActualTimeComponent(EventRange range)
    : m_range(range)
{
}

QWidget* AstroOrActualTimeComponent::createEditor()
{
    m_events = new QComboBox;
    // The fixed time is offered in each range; Dawn adds the three morning events, Dusk the three
    // evening ones and All both groups.
    std::vector<std::uint8_t> events{FixedTime};
    if (m_range == All || m_range == Dawn)
        events.insert(events.end(), {NauticalDawn, CivilDawn, Sunrise});
    if (m_range == All || m_range == Dusk)
        events.insert(events.end(), {Sunset, CivilDusk, NauticalDusk});
    for (const std::uint8_t event : events)
        m_events->addItem(TextUtils::astronomicalEventName(event), int(event));

    auto* timePage = new QWidget;
    auto* timeLayout = new QHBoxLayout(timePage);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    m_time = new QTimeEdit;
    timeLayout->addWidget(m_time);
    timeLayout->addStretch(1);
    auto* offsetPage = new QWidget;
    auto* offsetLayout = new QHBoxLayout(offsetPage);
    offsetLayout->setContentsMargins(0, 0, 0, 0);
    m_offsetLabel = new QLabel;
    m_offset = new QSpinBox;
    // In minutes, so up to a whole day before or after the event.
    m_offset->setRange(-1440, 1440);
    offsetLayout->addWidget(m_offsetLabel);
    offsetLayout->addWidget(m_offset);
    offsetLayout->addStretch(1);
    m_pages = new QStackedWidget;
    m_pages->insertWidget(TimePage, timePage);
    m_pages->insertWidget(OffsetPage, offsetPage);

    auto* editor = new QWidget;
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_events);
    layout->addWidget(m_pages);
    layout->addStretch(0);
    editor->setFocusProxy(m_events);

    // The handlers are connected after the items and the range are set, so that building the
    // editor pushes no commands. Without commandServices no command is made, though the event and
    // offset handlers still report the change.
    connect(m_events, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (commandServices)
            push(std::make_unique<SetTagAstronomicalEventCommand>(
                std::uint32_t(objectId), std::uint8_t(m_events->itemData(index, EventRole).toUInt()),
                *commandServices));
        emit valueChanged();
    });
    connect(m_offset, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (commandServices)
            push(std::make_unique<SetTagAstroOffsetCommand>(std::uint32_t(objectId), minutes, *commandServices));
        emit valueChanged();
    });
    // Unlike the two handlers above, this one reports a change only when the push succeeds. The
    // time goes out in milliseconds: 06:30 is sent as 23400000.
    connect(m_time, &QTimeEdit::timeChanged, this, [this](const QTime& time) {
        if (commandServices &&
            push(std::make_unique<SetTagActualTimeCommand>(std::uint32_t(objectId),
                                                           std::int64_t(time.msecsSinceStartOfDay()),
                                                           *commandServices)))
            emit valueChanged();
    });
    return editor;
}

void AstroOrActualTimeComponent::retranslate()
{
    // The names are looked up again from the stored kinds, so the items keep their order and the
    // selection stays.
    if (m_events)
        for (int i = 0; i < m_events->count(); ++i)
            m_events->setItemText(i, TextUtils::astronomicalEventName(m_events->itemData(i, EventRole).toUInt()));
    if (m_offsetLabel)
        m_offsetLabel->setText(tr("Offset"));
    if (m_offset)
        m_offset->setSuffix(tr("min"));
    applyLabel();
}

void AstroOrActualTimeComponent::setShowTagName(bool show)
{
    if (show == m_showTagName)
        return;
    m_showTagName = show;
    applyLabel();
}

void AstroOrActualTimeComponent::applyLabel()
{
    if (!label())
        return;
    label()->setText(m_showTagName ? tr("%1 starts at").arg(TextUtils::tagName(std::uint32_t(objectId)))
                                   : tr("Start time"));
}

void AstroOrActualTimeComponent::selectEvent(std::uint8_t event)
{
    // Items are found by kind because their positions depend on the range. A kind that the range
    // leaves out gives -1 and keeps the current item, but the page is still chosen from the event.
    const int index = m_events->findData(int(event), EventRole);
    if (index >= 0 && index != m_events->currentIndex())
        m_events->setCurrentIndex(index);
    m_pages->setCurrentIndex(event == FixedTime ? TimePage : OffsetPage);
}

void AstroOrActualTimeComponent::loadFromTag()
{
    // Without the blockers, filling the controls would run the handlers and push commands as if
    // the user had edited the tag. They last until the method returns.
    const QSignalBlocker events(m_events);
    const QSignalBlocker time(m_time);
    const QSignalBlocker offset(m_offset);
    const auto tag = Archive::findObject<AstroOrActualTimeTag>(std::uint32_t(objectId));
    if (tag) {
        selectEvent(tag->getTimeKind());
        // Only the control on the shown page is filled; the other keeps its earlier value.
        if (tag->getTimeKind() == FixedTime)
            m_time->setTime(tag->getActualTime());
        else
            m_offset->setValue(int(tag->getAstroOffset()));
    }
    // Runs even when no tag is found, since the label may contain the name of the tag in objectId.
    applyLabel();
}

// A fixed 07:15 gives 26100 seconds with rank 0; sunset with an offset of -30 gives 64800 - 1800 =
// 63000 with rank -1. The sum is not wrapped into one day: sunrise with -1440 gives -64800.
VeskoOperations::TimeId AstroOrActualTimeComponent::start() const
{
    const auto event = std::uint8_t(m_events->currentData(EventRole).toUInt());
    if (event == FixedTime)
        return {m_time->time().msecsSinceStartOfDay() / 1000, 0};
    const Nominal time = nominal(event);
    return {time.seconds + m_offset->value() * 60, time.rank};
}
