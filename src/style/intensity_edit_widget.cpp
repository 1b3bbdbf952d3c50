/*
 * Keeps a spin box and a slider on one value, m_value. An edit in either control stores the new
 * value, moves the other control with its signals blocked, and then emits valueChanged. The
 * blocking stops the second control from answering with a change of its own. setValue blocks both,
 * so a value set by the program is shown silently.
 */
#include "style/intensity_edit_widget.h"

#include "pellin_widgets/colour/colour_slider.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

IntensityEditWidget::IntensityEditWidget(QWidget* parent)
    : QWidget(parent)
    , m_spinBox(new QSpinBox(this))
    , m_slider(new ColourSlider(ColourSlider::Intensity, Qt::Horizontal, this))
{
    m_spinBox->setObjectName(QStringLiteral("intensitySpinBox"));
    m_spinBox->setRange(m_minimum, m_maximum);
    m_slider->setObjectName(QStringLiteral("intensitySlider"));
    m_slider->setColour(Qt::white);
    connect(m_slider, &ColourSlider::pressed, this, &IntensityEditWidget::sliderPressed);
    connect(m_slider, &ColourSlider::released, this, &IntensityEditWidget::sliderReleased);
    connect(m_slider, qOverload<float>(&ColourSlider::levelChanged), this, &IntensityEditWidget::onSliderLevel);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &IntensityEditWidget::onSpinBoxValue);
    connect(m_spinBox, &QSpinBox::editingFinished, this, &IntensityEditWidget::editingFinished);
    setFocusPolicy(Qt::TabFocus);
    // Focus given to this widget lands in the spin box, so it can be typed into at once.
    setFocusProxy(m_spinBox);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    layout->addWidget(m_slider);
}

IntensityEditWidget::~IntensityEditWidget() = default;

// Maps the range to 0 to 1: with limits 0 and 255 the value 51 gives 0.2. Equal limits would
// divide by zero, so they give 0.
float IntensityEditWidget::levelOf(std::uint16_t value) const
{
    if (m_maximum == m_minimum)
        return 0.0f;
    return float(int(value) - int(m_minimum)) / float(int(m_maximum) - int(m_minimum));
}

void IntensityEditWidget::setValue(std::uint16_t value)
{
    if (value == m_value)
        return;
    m_value = value;
    const QSignalBlocker boxBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    if (value > m_maximum) {
        m_spinBox->setValue(0);
        // This has to follow setValue, which writes its number into the box. Clearing removes the
        // text alone; the box's own value stays 0 while m_value keeps the one given.
        m_spinBox->clear();
        m_slider->clearLevel();
    } else {
        m_spinBox->setValue(value);
        m_slider->setLevel(levelOf(value));
    }
}

void IntensityEditWidget::setMaximum(std::uint16_t maximum)
{
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    // Narrowing the range can make the box lower its value, which would otherwise arrive in
    // onSpinBoxValue as if the user had edited it.
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->setRange(m_minimum, m_maximum);
}

void IntensityEditWidget::setGradient(const QGradientStops& stops)
{
    m_slider->setComponent(ColourSlider::Custom);
    m_slider->setCustomColours(stops);
    // The slider's object name changes too, so a lookup by "intensitySlider" no longer finds it
    // after this call.
    m_slider->setObjectName(QStringLiteral("gradientSlider"));
}

void IntensityEditWidget::onSliderLevel(float level)
{
    // Adding 0.5 before the cut to int rounds to the nearest step: level 0.5 of 0 to 255 is 127.5
    // and gives 128.
    const auto value = std::uint16_t(m_minimum + int(0.5 + double(m_maximum - m_minimum) * double(level)));
    // Small slider moves that round to the value already held emit nothing.
    if (value == m_value)
        return;
    m_value = value;
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    emit valueChanged(value);
}

void IntensityEditWidget::onSpinBoxValue(int value)
{
    if (std::uint16_t(value) == m_value)
        return;
    m_value = std::uint16_t(value);
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(levelOf(m_value));
    }
    emit valueChanged(m_value);
}
