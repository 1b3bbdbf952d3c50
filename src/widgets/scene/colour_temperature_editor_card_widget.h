#pragma once

// The colour-temperature card of the static-scene row: the selection's
// common colour-temperature level in a colour-temperature control (empty
// when the fixtures differ or have none), each change sent to the ICMY
// editor. "Clear" is offered while any selected fixture holds a temperature
// and releases intensity, colour and temperature together.

#include "widgets/scene/editor_card_widget.h"

#include <QPointer>

#include <cstdint>

class ColourTemperatureWidget;
class IcmyEditor;

class ColourTemperatureEditorCardWidget : public EditorCardWidget
{
public:
    // The editor is not owned and outlives the card.
    explicit ColourTemperatureEditorCardWidget(IcmyEditor* editor, QWidget* parent = nullptr);
    ~ColourTemperatureEditorCardWidget() override;

    void clear() override;
    ColourTemperatureWidget* control() const { return m_control; }

private:
    void refresh();
    void onTemperature(std::uint8_t level);

    QPointer<IcmyEditor> m_editor;
    ColourTemperatureWidget* m_control;
};
