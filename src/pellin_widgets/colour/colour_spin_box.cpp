/*
 * Filters a spin box down to one colourChanged for each new value: finished edits and steps both
 * go through emitColour, which compares with m_lastEmitted, and showValue sets that field so that
 * a shown value is not reported back.
 */
#include "pellin_widgets/colour/colour_spin_box.h"

#include <QLineEdit>

ColourSpinBox::ColourSpinBox(ColourSlider::Component component, QWidget* parent)
    : QSpinBox(parent)
    , m_component(component)
{
    if (component == ColourSlider::Hue) {
        setRange(0, 359);
        setWrapping(true);
    } else
        setRange(0, 255);
    connect(this, &QAbstractSpinBox::editingFinished, this, &ColourSpinBox::emitColour);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_clearedUntouched = false; });
}

void ColourSpinBox::showValue(int value)
{
    m_clearedUntouched = false;
    setValue(value);
    m_lastEmitted = value;
}

void ColourSpinBox::clear()
{
    QSpinBox::clear();
    m_lastEmitted = -1;
    m_clearedUntouched = true;
}

void ColourSpinBox::stepBy(int steps)
{
    m_clearedUntouched = false;
    QSpinBox::stepBy(steps);
    if (steps != 0)
        emitColour();
}

void ColourSpinBox::emitColour()
{
    // After clear, finishing the edit reports nothing until the user types or steps, so passing
    // through a blank box leaves a mixed selection alone.
    if (m_lastEmitted == -1 && (cleanText().isEmpty() || m_clearedUntouched))
        return;
    const int v = value();
    if (v == m_lastEmitted)
        return;
    m_lastEmitted = v;
    m_clearedUntouched = false;
    emit colourChanged(m_component, v);
}
