/*
 * Pairs a check box for one weekday with two notes that stay hidden while empty. The owner sets
 * the day, the state and the notes; a toggle by the user comes back through dayToggled together
 * with the day.
 */
#include "helpers/configure_tags/day_check_box_widget.h"

#include "pellin_core/calendar_names.h"

#include "style/negative_text_palette.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

DayCheckBoxWidget::DayCheckBoxWidget(QWidget* parent)
    : QWidget(parent)
    , m_checkBox(new QCheckBox(this))
    , m_holder(new QLabel(this))
    , m_warning(new QLabel(this))
{
    m_holder->setVisible(false);
    m_warning->setVisible(false);
    useNegativeTextColour(*m_warning);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_checkBox, 1);
    layout->addWidget(m_holder);
    layout->addWidget(m_warning);
    layout->addStretch(2);
    // Reads m_day at the time of the toggle, so a later setDay needs no new connection.
    connect(m_checkBox, &QCheckBox::toggled, this, [this](bool checked) { emit dayToggled(m_day, checked); });
}

void DayCheckBoxWidget::setDay(Pellin::Day day)
{
    m_day = day;
    // None has no name to show, so the box keeps its previous text although day() now answers
    // None.
    if (day == Pellin::Day::None)
        return;
    m_checkBox->setText(Pellin::standaloneDayName(int(Pellin::getDayOfWeek(day)), QLocale::LongFormat));
}

bool DayCheckBoxWidget::isChecked() const
{
    return m_checkBox->isChecked();
}

void DayCheckBoxWidget::setChecked(bool checked)
{
    // Without the blocker, showing a stored state would be reported as dayToggled.
    const QSignalBlocker blocker(m_checkBox);
    m_checkBox->setChecked(checked);
}

void DayCheckBoxWidget::setHolderNote(const QString& text)
{
    m_holder->setText(text);
    m_holder->setVisible(!text.isEmpty());
}

void DayCheckBoxWidget::setWarningNote(const QString& text)
{
    m_warning->setText(text);
    m_warning->setVisible(!text.isEmpty());
}
