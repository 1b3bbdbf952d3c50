/*
 * Keeps one level in step in three places: m_level, the number box and the slider. Levels set from
 * outside go to both controls with their signals blocked, so nothing is emitted. A user's edit
 * stores m_level first, then updates the other control silently, and emits levelChanged last,
 * because the receiver reads level() during that signal.
 */
#include "widgets/scene/direct_parameter_widget.h"

#include "pellin_widgets/colour/colour_slider.h"
#include "playback/emitter_colour.h"
#include "style/vertical_label.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

DirectParameterWidget::DirectParameterWidget(const EmitterColour* emitterColours, QWidget* parent)
    : QWidget(parent)
    , m_emitterColours(emitterColours)
    , m_caption(new VerticalLabel)
    , m_spinBox(new QSpinBox)
    , m_slider(new ColourSlider(ColourSlider::Intensity, Qt::Vertical))
{
    setObjectName(QStringLiteral("directParameter"));
    m_slider->setObjectName(QStringLiteral("hueTableParameterSlider"));
    m_spinBox->setObjectName(QStringLiteral("hueTableParameterSpinBox"));
    m_spinBox->setRange(0, 255);
    // Each keystroke would reach the lights ("6" before "64"): the number
    // counts once it is entered.
    m_spinBox->setKeyboardTracking(false);
    connect(m_slider, qOverload<float>(&ColourSlider::levelChanged), this, &DirectParameterWidget::onSliderLevel);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &DirectParameterWidget::onSpinBoxValue);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_caption, 0);
    row->addWidget(m_slider, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row, 1);
    layout->addWidget(m_spinBox, 0);
}

DirectParameterWidget::~DirectParameterWidget() = default;

void DirectParameterWidget::setFunction(const QString& name)
{
    m_name = name;
    m_caption->setText(name);
    // A name the table does not hold gives a white slider, just as a missing table does.
    const EmitterColour::Contributions* found = m_emitterColours ? m_emitterColours->find(name) : nullptr;
    m_slider->setColour(found ? EmitterColour::toQColor(*found) : QColor(Qt::white));
}

void DirectParameterWidget::setLevel(std::uint8_t level)
{
    m_level = level;
    const QSignalBlocker boxBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    m_spinBox->setValue(level);
    m_slider->setLevel(float(level) / 255.0f);
}

void DirectParameterWidget::clearLevel()
{
    m_level = 0;
    const QSignalBlocker boxBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    // clear() empties only the text and leaves the number behind, so the number is set to 0 first
    // to agree with m_level.
    m_spinBox->setValue(0);
    m_spinBox->clear();
    m_slider->setLevel(0.0f);
    m_slider->clearLevel();
}

// Expects a position from 0 to 1: 0.25 gives 63.75 + 0.5, cut to 64, and 1.0 gives 255.5, cut to
// 255.
void DirectParameterWidget::onSliderLevel(float position)
{
    // The nearest level, halves up.
    m_level = std::uint8_t(int(255.0f * position + 0.5f) & 0xFF);
    {
        // Unblocked, the box would call onSpinBoxValue, which would move the slider to the rounded
        // level under the user's hand and emit a second levelChanged.
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(m_level);
    }
    emit levelChanged();
}

void DirectParameterWidget::onSpinBoxValue(int value)
{
    m_level = std::uint8_t(value & 0xFF);
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(float(m_level) / 255.0f);
    }
    emit levelChanged();
}
