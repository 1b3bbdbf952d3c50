#include "widgets/scene/colour_temperature_editor_card_widget.h"

#include "editors/icmy_editor.h"
#include "widgets/colour/colour_temperature_widget.h"

#include <QVBoxLayout>

ColourTemperatureEditorCardWidget::ColourTemperatureEditorCardWidget(IcmyEditor* editor, QWidget* parent)
    : EditorCardWidget(parent)
    , m_editor(editor)
    , m_control(new ColourTemperatureWidget(this))
{
    setObjectName(QStringLiteral("colourTemperatureCard"));
    connect(m_control, &ColourTemperatureWidget::valueChanged, this, &ColourTemperatureEditorCardWidget::onTemperature);
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(m_control, 0);
    if (m_editor)
        connect(m_editor, &IcmyEditor::valuesChanged, this, &ColourTemperatureEditorCardWidget::refresh);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    // Nothing read yet: the control is empty until the editor first tells.
    m_control->clearValue();
}

ColourTemperatureEditorCardWidget::~ColourTemperatureEditorCardWidget() = default;

void ColourTemperatureEditorCardWidget::clear()
{
    if (m_editor)
        m_editor->clear();
}

void ColourTemperatureEditorCardWidget::onTemperature(std::uint8_t level)
{
    if (m_editor)
        m_editor->setColourTemperature(level);
}

void ColourTemperatureEditorCardWidget::refresh()
{
    if (!m_editor)
        return;
    const CommonValue<std::uint8_t>& temperature = m_editor->temperature();
    if (temperature.hasValue())
        m_control->setValue(temperature.value());
    else
        m_control->clearValue();
    setHasValue(!temperature.isEmpty());
}
