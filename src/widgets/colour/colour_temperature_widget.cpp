#include "widgets/colour/colour_temperature_widget.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "style/colour_swatch_button.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int TemperatureTop = 255;

} // namespace

ColourTemperatureWidget::ColourTemperatureWidget(QWidget* parent)
    : QWidget(parent)
    , m_spinBox(new QSpinBox)
    , m_slider(new ColourSlider(ColourSlider::Custom, Qt::Vertical))
{
    setObjectName(QStringLiteral("colourTemperatureWidget"));
    m_spinBox->setObjectName(QStringLiteral("colourTemperatureSpinBox"));
    m_spinBox->setRange(0, TemperatureTop);
    // A typed number goes to the lights once it is entered, not digit by
    // digit ("1", "12", "128").
    m_spinBox->setKeyboardTracking(false);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &ColourTemperatureWidget::onSpinBoxValue);

    m_slider->setObjectName(QStringLiteral("colourTemperatureSlider"));
    m_slider->setCustomColours({{0.0, QColor(255, 128, 0)}, {0.5, QColor(255, 255, 255)}, {1.0, QColor(0, 128, 255)}});
    m_slider->setMinimumWidth(int(Pellin::dpiScaled(40)));
    connect(m_slider, qOverload<float>(&ColourSlider::levelChanged), this, &ColourTemperatureWidget::onSliderLevel);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_slider, 0, 0);
    grid->addWidget(makeTiles(), 0, 1);
    grid->addWidget(m_spinBox, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_spinBox);
}

ColourTemperatureWidget::~ColourTemperatureWidget() = default;

QColor ColourTemperatureWidget::levelColour(std::uint8_t level)
{
    const float b = float(level) / float(TemperatureTop);
    if (b < 0.5f)
        return QColor::fromRgbF(1.0f, b + 0.5f, 2.0f * b, 1.0f);
    return QColor::fromRgbF(1.0f - 2.0f * (b - 0.5f), 1.5f - b, 1.0f, 1.0f);
}

QWidget* ColourTemperatureWidget::makeTiles()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("colourTemperatureTiles"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const std::uint8_t level : TileLevels) {
        auto* tile = new ColourSwatchButton;
        tile->setObjectName(QStringLiteral("colourTemperatureTile"));
        tile->setColour(levelColour(level));
        tile->data = int(level);
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        connect(tile, &ColourSwatchButton::clicked, this,
                [this](const QVariant& data) { emit valueChanged(std::uint8_t(data.toUInt() & 0xFF)); });
        layout->addWidget(tile);
        m_tiles.push_back(tile);
    }
    return column;
}

void ColourTemperatureWidget::setValue(std::uint8_t value)
{
    const QSignalBlocker boxBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    m_spinBox->setValue(value);
    m_slider->setLevel(float(value) / float(TemperatureTop));
}

void ColourTemperatureWidget::clearValue()
{
    const QSignalBlocker boxBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    m_spinBox->setValue(0);
    m_spinBox->clear();
    m_slider->clearLevel();
}

void ColourTemperatureWidget::onSpinBoxValue(int value)
{
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(float(value) / float(TemperatureTop));
    }
    emit valueChanged(std::uint8_t(value & 0xFF));
}

void ColourTemperatureWidget::onSliderLevel(float level)
{
    // Truncated, never rounded: the top level only at the very end.
    const auto value = std::uint8_t(int(level * float(TemperatureTop)) & 0xFF);
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    emit valueChanged(value);
}
