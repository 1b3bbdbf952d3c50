#include "pellin_widgets/input/delta_double_spin_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

DeltaDoubleSpinBox::DeltaDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setKeyboardTracking(false);
}

void DeltaDoubleSpinBox::setDeltaMode(bool deltaMode)
{
    if (deltaMode == isDeltaMode())
        return;
    m_deltaMode = deltaMode ? 1 : 0;
    const QSignalBlocker blocker(this);
    if (deltaMode) {
        m_savedSuffix = suffix();
        setSuffix(QString());
        lineEdit()->clear();
    } else {
        setSuffix(m_savedSuffix);
        m_savedSuffix.clear();
        lineEdit()->setText(prefix() + textFromValue(value()) + suffix());
    }
}

void DeltaDoubleSpinBox::stepBy(int steps)
{
    if (isDeltaMode()) {
        emit valueStepped(static_cast<double>(steps));
        return;
    }
    QDoubleSpinBox::stepBy(steps);
}

QString DeltaDoubleSpinBox::textFromValue(double value) const
{
    if (!isDeltaMode())
        return QDoubleSpinBox::textFromValue(value);
    // Measured with the suffix that delta mode took away, so the box keeps
    // the width of a real value.
    return m_measuring ? QDoubleSpinBox::textFromValue(value) + m_savedSuffix : QString();
}

QAbstractSpinBox::StepEnabled DeltaDoubleSpinBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QSize DeltaDoubleSpinBox::sizeHint() const
{
    m_measuring = true;
    const QSize size = QDoubleSpinBox::sizeHint();
    m_measuring = false;
    return size;
}

QSize DeltaDoubleSpinBox::minimumSizeHint() const
{
    m_measuring = true;
    const QSize size = QDoubleSpinBox::minimumSizeHint();
    m_measuring = false;
    return size;
}
