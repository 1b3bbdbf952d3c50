/*
 * Edits the two start times of a day/night set and checks their order. Each time component feeds
 * its start through a signal of this widget to a validator, whose validityChanged is passed on.
 * The validator lives from loadTagSet to the next load or to deactivate; without one the widget
 * counts as not valid.
 */
#include "helpers/configure_tags/day_or_night_tags_widget.h"

#include "archive/typed_access.h"
#include "helpers/configure_tags/astro_or_actual_time_component.h"
#include "helpers/configure_tags/end_time_after_start_time_validator.h"
#include "model/core/day_night_tag_set.h"
#include "model/core/tag_set.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

DayOrNightTagsWidget::DayOrNightTagsWidget(const ConfigureTagsServices& services, QWidget* parent)
    : ConfigureTagSetWidget(services, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    layout->addWidget(m_description);
    // makeStart appends to the layout, so the layout must exist by now, and the order of the calls
    // puts the day above the night.
    m_dayStart = makeStart(AstroOrActualTimeComponent::Dawn);
    m_nightStart = makeStart(AstroOrActualTimeComponent::Dusk);
    layout->addStretch(1);
    setFocusProxy(m_dayStart->editor());
    connect(m_dayStart.get(), &FormComponent::valueChanged, this, &DayOrNightTagsWidget::emitDayStartChanged);
    connect(m_nightStart.get(), &FormComponent::valueChanged, this, &DayOrNightTagsWidget::emitNightStartChanged);
    retranslate();
}

// The components go before the widgets they placed.
DayOrNightTagsWidget::~DayOrNightTagsWidget() = default;

std::unique_ptr<AstroOrActualTimeComponent> DayOrNightTagsWidget::makeStart(unsigned range)
{
    auto start = std::make_unique<AstroOrActualTimeComponent>(AstroOrActualTimeComponent::EventRange(range));
    // The cast holds because the constructor installs a QVBoxLayout before calling this.
    start->addToColumn(static_cast<QVBoxLayout*>(layout()));
    start->undoFramework = &m_services.undo;
    start->commandServices = m_services.commands;
    start->setShowTagName(true);
    return start;
}

std::uint8_t DayOrNightTagsWidget::getTagSetType() const
{
    return TagSet::DayNight;
}

void DayOrNightTagsWidget::retranslate()
{
    m_description->setText(tr("The schedule will be automatically created based on these rules:"));
    m_dayStart->setErrorText(tr("Night-time start must be later than Daytime start"));
    m_dayStart->retranslate();
    m_nightStart->retranslate();
}

void DayOrNightTagsWidget::loadTagSet(std::uint32_t tagSetId)
{
    // A new set starts with a fresh validator, so no earlier check carries over. Deleting the old
    // one also drops its connections, and deleting null on the first load does nothing.
    delete m_validator.data();
    m_validator = new EndTimeAfterStartTimeValidator(this);
    connect(this, &DayOrNightTagsWidget::dayStartChanged, m_validator.data(),
            &EndTimeAfterStartTimeValidator::setStartTime);
    connect(this, &DayOrNightTagsWidget::nightStartChanged, m_validator.data(),
            &EndTimeAfterStartTimeValidator::setEndTime);
    connect(m_validator.data(), &EndTimeAfterStartTimeValidator::validityChanged, this,
            &DayOrNightTagsWidget::validityChanged);
    const auto set = Archive::findObject<DayNightTagSet>(tagSetId);
    const auto tagAt = [&set](std::uint32_t position) -> std::int64_t {
        // A missing set is treated like a missing tag: both give -1.
        const std::uint32_t id = set ? set->getTagId(position) : TagSet::NoTag;
        return id == TagSet::NoTag ? -1 : std::int64_t(id);
    };
    // Position 1 holds the day's tag and position 0 the night's.
    m_dayTag = tagAt(1);
    m_nightTag = tagAt(0);
    m_dayStart->objectId = int(m_dayTag);
    m_nightStart->objectId = int(m_nightTag);
    m_dayStart->loadFromTag();
    m_nightStart->loadFromTag();
    refresh(tagSetId);
    // Sent last, once the validator is connected and both components are loaded, so that it begins
    // with the times of this set.
    emitDayStartChanged();
    emitNightStartChanged();
}

// Nothing to do here: changes of the two tags arrive through tagChanged.
void DayOrNightTagsWidget::refresh(std::uint32_t) {}

void DayOrNightTagsWidget::tagChanged(std::uint32_t tagId)
{
    // A converted id is never negative, so it can't match the -1 of a missing tag.
    if (std::int64_t(tagId) == m_dayTag)
        m_dayStart->loadFromTag();
    else if (std::int64_t(tagId) == m_nightTag)
        m_nightStart->loadFromTag();
}

// Does more than answer: it shows or hides the error and may move the focus to the day's start.
bool DayOrNightTagsWidget::isValid() const
{
    if (!m_validator) {
        m_dayStart->setErrorVisible(false);
        return false;
    }
    const bool valid = m_validator->isValid();
    m_dayStart->setErrorVisible(!valid);
    const QWidget* focused = QApplication::focusWidget();
    const auto inside = [focused](const AstroOrActualTimeComponent& start) {
        // isAncestorOf does not count the widget itself, hence the separate comparison.
        return focused && start.editor() && (focused == start.editor() || start.editor()->isAncestorOf(focused));
    };
    // The focus stays put while the user is in either editor, so typing a night start is not
    // interrupted.
    if (!valid && !inside(*m_dayStart) && !inside(*m_nightStart) && m_dayStart->editor())
        m_dayStart->editor()->setFocus(Qt::OtherFocusReason);
    return valid;
}

bool DayOrNightTagsWidget::canCommit()
{
    // Validates first, so that isValid below answers for the current times.
    if (m_validator)
        m_validator->validate();
    return isValid();
}

void DayOrNightTagsWidget::deactivate()
{
    // The QPointer turns null by itself, so isValid answers false until the next loadTagSet.
    delete m_validator.data();
}

void DayOrNightTagsWidget::emitDayStartChanged()
{
    emit dayStartChanged(m_dayStart->start());
}

void DayOrNightTagsWidget::emitNightStartChanged()
{
    emit nightStartChanged(m_nightStart->start());
}
