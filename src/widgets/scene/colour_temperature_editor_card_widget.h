#pragma once

// The colour-temperature card of the static-scene row: the selection's
// common colour-temperature level in a colour-temperature control in kelvin
// across the selected fixtures' range (empty when the fixtures differ or
// have none), each change sent to the ICMY editor as a level. "Clear" is
// offered while any selected fixture holds a temperature and releases
// intensity, colour and temperature together.

#include "pellin_core/gui/black_body_colour.h"
#include "property_models/common_value.h"
#include "widgets/scene/editor_card_widget.h"

#include <QPointer>

#include <cstdint>

class ColourTemperatureWidget;
class IcmyEditor;
class QLabel;

class ColourTemperatureEditorCardWidget : public EditorCardWidget
{
public:
    // The editor is not owned and outlives the card.
    explicit ColourTemperatureEditorCardWidget(IcmyEditor* editor, QWidget* parent = nullptr);
    ~ColourTemperatureEditorCardWidget() override;

    void clear() override;
    ColourTemperatureWidget* control() const { return m_control; }
    QLabel* rangeNote() const { return m_rangeNote; }

private:
    void refresh();
    void onTemperature(std::uint8_t level);
    void showRange(const CommonValue<Pellin::ColourTemperatureRange>& range);

    QPointer<IcmyEditor> m_editor;
    ColourTemperatureWidget* m_control;
    QLabel* m_rangeNote;
};
