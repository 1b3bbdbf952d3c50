#include "pellin_widgets/input/pellin_double_spin_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

PellinDoubleSpinBox::PellinDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setKeyboardTracking(false);
}

void PellinDoubleSpinBox::setOption(Option option, bool on)
{
    const int options = on ? (m_options | option) : (m_options & ~option);
    if (options == m_options)
        return;
    m_options = options;
    // The shown text follows the trimming; a cleared box stays blank.
    if (!m_cleared)
        lineEdit()->setText(prefix() + textFromValue(value()) + suffix());
    updateGeometry();
    update();
}

QString PellinDoubleSpinBox::textFromValue(double value) const
{
    QString text = QDoubleSpinBox::textFromValue(value);
    if (!testOption(TrimTrailingZeros))
        return text;
    // Only the zeros after the locale's decimal sign ("12,5" where a decimal
    // comma is written).
    const QString point = locale().decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (decimals() <= 0 || at < 0)
        return text;
    qsizetype end = text.size();
    while (end > at + point.size() && text.at(end - 1) == QLatin1Char('0'))
        --end;
    text.truncate(end == at + point.size() ? at : end);
    return text;
}

QSize PellinDoubleSpinBox::sizeHint() const
{
    // Sized for the untrimmed text, so the box does not change with the value.
    auto* self = const_cast<PellinDoubleSpinBox*>(this);
    const int options = m_options;
    self->m_options &= ~TrimTrailingZeros;
    const QSize size = QDoubleSpinBox::sizeHint();
    self->m_options = options;
    return size;
}

QSize PellinDoubleSpinBox::minimumSizeHint() const
{
    auto* self = const_cast<PellinDoubleSpinBox*>(this);
    const int options = m_options;
    self->m_options &= ~TrimTrailingZeros;
    const QSize size = QDoubleSpinBox::minimumSizeHint();
    self->m_options = options;
    return size;
}

void PellinDoubleSpinBox::clear()
{
    m_cleared = true;
    QDoubleSpinBox::clear();
}

QValidator::State PellinDoubleSpinBox::validate(QString& text, int& position) const
{
    const QValidator::State state = QDoubleSpinBox::validate(text, position);
    if (state == QValidator::Acceptable)
        m_cleared = false;
    return state;
}

QAbstractSpinBox::StepEnabled PellinDoubleSpinBox::stepEnabled() const
{
    // A blank box has no value to bound the steps: both arrows work, whether
    // they report steps or show the minimum.
    if (m_cleared && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QDoubleSpinBox::stepEnabled();
}

void PellinDoubleSpinBox::stepBy(int steps)
{
    if (!m_cleared) {
        QDoubleSpinBox::stepBy(steps);
        return;
    }
    if (testOption(ReportStepsWhenCleared)) {
        emit valueStepped(static_cast<double>(steps));
        return;
    }
    m_cleared = false;
    {
        const QSignalBlocker blocker(this);
        setValue(minimum());
    }
    // setValue of an unchanged value would not repaint the text.
    lineEdit()->setText(prefix() + textFromValue(value()) + suffix());
    emit valueChanged(value());
    emit textChanged(text());
}

void PellinDoubleSpinBox::focusInEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusInEvent(event);
    selectAll();
}
