#include "style/temperature_edit_widget.h"

#include "pellin_core/gui/black_body_colour.h"
#include "pellin_widgets/colour/colour_slider.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr int MaximumLevel = 255;

} // namespace

TemperatureEditWidget::TemperatureEditWidget(QWidget* parent)
    : QWidget(parent)
    , m_spinBox(new QSpinBox(this))
    , m_slider(new ColourSlider(ColourSlider::Custom, Qt::Horizontal, this))
{
    m_spinBox->setObjectName(QStringLiteral("temperatureSpinBox"));
    m_spinBox->setRange(0, MaximumLevel);
    // A typed number counts once it is entered, not digit by digit.
    m_spinBox->setKeyboardTracking(false);
    m_slider->setObjectName(QStringLiteral("temperatureSlider"));
    // An effect's temperature is a level of each fixture's own range: the
    // track shows the standard one.
    m_slider->setCustomColours(Pellin::ColourTemperatureRange::standard().gradient());
    m_slider->setLevel(0.0f);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    layout->addWidget(m_slider);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_spinBox);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    connect(m_slider, &ColourSlider::pressed, this, &TemperatureEditWidget::sliderPressed);
    connect(m_slider, &ColourSlider::released, this, &TemperatureEditWidget::sliderReleased);
    connect(m_slider, qOverload<float>(&ColourSlider::levelChanged), this, &TemperatureEditWidget::onSliderLevel);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &TemperatureEditWidget::onSpinBoxValue);
    connect(m_spinBox, &QSpinBox::editingFinished, this, &TemperatureEditWidget::editingFinished);
}

TemperatureEditWidget::~TemperatureEditWidget() = default;

void TemperatureEditWidget::onSliderLevel(float level)
{
    const auto value = std::uint16_t(std::clamp(int(level * MaximumLevel), 0, MaximumLevel));
    if (value == m_value)
        return;
    m_value = value;
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    emit valueChanged(value);
}

void TemperatureEditWidget::onSpinBoxValue(int value)
{
    if (value == m_value)
        return;
    m_value = std::uint16_t(value);
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(float(value) / MaximumLevel);
    }
    emit valueChanged(m_value);
}

void TemperatureEditWidget::setValue(std::uint16_t value)
{
    if (value == m_value)
        return;
    m_value = value;
    const QSignalBlocker boxBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    if (value > MaximumLevel) {
        m_spinBox->setValue(0);
        m_spinBox->clear();
        m_slider->clearLevel();
    } else {
        m_spinBox->setValue(value);
        m_slider->setLevel(float(value) / MaximumLevel);
    }
}
