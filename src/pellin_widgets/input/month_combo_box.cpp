/*
 * Fills a combo box with the months January to December and passes on its index changes as months;
 * the index is the only state, and blocking the combo box's signals is what keeps a change silent.
 */
#include "pellin_widgets/input/month_combo_box.h"

#include "pellin_widgets/input/enum_combo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

MonthComboBox::MonthComboBox(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_comboBox(new QComboBox(this))
{
    connect(m_comboBox, &QComboBox::currentIndexChanged, this, [this] { emit monthSelected(currentMonth()); });
    {
        const QSignalBlocker blocker(m_comboBox);
        addEnumCombo(std::make_unique<EnumCombo<Pellin::Month>>(
            m_comboBox, &Pellin::monthString, Pellin::Month::January, Pellin::Month::December));
        m_comboBox->setCurrentIndex(0);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_comboBox);
}

Pellin::Month MonthComboBox::currentMonth() const
{
    // With no entry chosen there is no data to convert, and the conversion would give a default
    // value instead.
    if (m_comboBox->currentIndex() < 0)
        return Pellin::Month::None;
    return m_comboBox->currentData().value<Pellin::Month>();
}

void MonthComboBox::setCurrentMonth(Pellin::Month month)
{
    const QSignalBlocker blocker(m_comboBox);
    // A month without an entry is found at -1, which clears the choice.
    m_comboBox->setCurrentIndex(m_comboBox->findData(QVariant::fromValue(month)));
}
