#pragma once

// The colour card of the static-scene row: the framework's colour picker
// bound to the ICMY editor. It shows the distinct colours of the selection
// and sends the picked colour, which the ICMY editor turns into intensity,
// cyan, magenta and yellow. While it sends, the editor's answers update only
// its value flag, so a drag is never reset under the user's pointer. The
// colour it shows and sets is the colour alone when the fixtures have an
// intensity: their level stays the intensity card's.

#include "model/core/rgb_data.h"
#include "widgets/scene/editor_card_widget.h"

#include <QPointer>

class ColourPaletteModel;
class ColourPicker;
class IcmyEditor;

class IcmyEditorWidget : public EditorCardWidget
{
public:
    // The editor is not owned and outlives the card; the picker's palette
    // view shows the palettes of the model, which outlives the card too.
    IcmyEditorWidget(IcmyEditor* editor, ColourPaletteModel& palettes, QWidget* parent = nullptr);
    ~IcmyEditorWidget() override;

    void clear() override;
    void retranslate() override;
    ColourPicker* picker() const { return m_picker; }

private:
    void refresh();
    // Fixtures with an intensity have their level on the intensity card: the
    // picker's own intensity controls are off then, and say so.
    void followEditableParts();
    void onColourPicked(const RGBData& colour);

    QPointer<IcmyEditor> m_editor;
    ColourPicker* m_picker;
    bool m_sending = false;
};
