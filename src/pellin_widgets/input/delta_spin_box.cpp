#include "pellin_widgets/input/delta_spin_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <climits>

DeltaSpinBox::DeltaSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setKeyboardTracking(false);
}

void DeltaSpinBox::setDeltaMode(bool deltaMode)
{
    if (deltaMode == isDeltaMode())
        return;
    m_deltaMode = deltaMode ? 1 : 0;
    const QSignalBlocker blocker(this);
    if (deltaMode) {
        m_savedSuffix = suffix();
        setSuffix(QString());
        setValue(INT_MAX); // the range makes it the maximum
        lineEdit()->clear();
    } else {
        setSuffix(m_savedSuffix);
        m_savedSuffix.clear();
        lineEdit()->setText(prefix() + textFromValue(value()) + suffix());
    }
}

void DeltaSpinBox::stepBy(int steps)
{
    if (isDeltaMode()) {
        emit valueStepped(steps);
        return;
    }
    QSpinBox::stepBy(steps);
}

QString DeltaSpinBox::textFromValue(int value) const
{
    if (!isDeltaMode())
        return QSpinBox::textFromValue(value);
    // Measured with the suffix that delta mode took away, so the box keeps
    // the width of a real value.
    return m_measuring ? QSpinBox::textFromValue(value) + m_savedSuffix : QString();
}

QAbstractSpinBox::StepEnabled DeltaSpinBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QSize DeltaSpinBox::sizeHint() const
{
    m_measuring = true;
    const QSize size = QSpinBox::sizeHint();
    m_measuring = false;
    return size;
}
