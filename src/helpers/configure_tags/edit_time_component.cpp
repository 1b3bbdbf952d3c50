/*
 * Passes each new time from the field to the subclass's commit as int milliseconds, and blocks the
 * field's signals while showing a loaded value so that it does not come back as an edit.
 */
#include "helpers/configure_tags/edit_time_component.h"

#include "pellin_widgets/input/natural_time_edit_widget.h"

#include <QSignalBlocker>

QVariant EditTimeComponent::value() const
{
    return m_edit ? int(m_edit->time()) : 0;
}

QWidget* EditTimeComponent::createEditor()
{
    m_edit = new NaturalTimeEditWidget(0, decimals());
    connect(m_edit, &NaturalTimeEditWidget::timeChanged, this, [this](millisecs time) { commit(int(time)); });
    return wrap(m_edit, 1);
}

void EditTimeComponent::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_edit);
    m_edit->setTime(millisecs(value.toInt()));
}
