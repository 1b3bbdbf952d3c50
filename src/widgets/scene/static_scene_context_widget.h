#pragma once

// The scene editor's context page while a static or dynamic scene's look is
// edited: a vertical tool bar of quick fixture selections, and beside it a
// horizontally scrolling row of cards for the selected fixtures (intensity,
// colour temperature, the swatch of saved colours, colour, the emitters of
// tunable fixtures one by one, and the further functions behind "Show
// more"). It shows only the
// cards the selection can use and enables them by what the ICMY editor can
// edit; the cards edit through the scene editor's front-ends themselves.

#include "pellin_widgets/translatable_widget.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class ColourPaletteModel;
class ColourSwatchCardWidget;
class ColourTemperatureEditorCardWidget;
class DirectColourEditorWidget;
class Editor;
class EditableFixtureSelector;
class EmitterColour;
class ExtendedFunctionEditorWidget;
class IcmyEditorWidget;
class IntensityEditorCardWidget;
class QToolBar;
class SceneEditor;
class SemiScrollArea;
class StaticSceneColourSwatchDataProvider;

class StaticSceneContextWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The editable categories: intensity, cyan, magenta, yellow, colour temperature.
    enum Category : std::uint32_t {
        IntensityCategory = 0x01,
        CyanCategory = 0x02,
        MagentaCategory = 0x04,
        YellowCategory = 0x08,
        TemperatureCategory = 0x10,
    };

    // The scene editor, the live editor, the palettes the colour card shows
    // and the emitter colours outlive the widget; without emitter colours the
    // direct-colour faders run to white.
    StaticSceneContextWidget(SceneEditor& scenes, Editor* editor, ColourPaletteModel& palettes,
                             QWidget* parent = nullptr, const EmitterColour* emitterColours = nullptr);
    ~StaticSceneContextWidget() override;

    // The categories of functions 0 to 4 that the editor's selection can edit.
    static std::uint32_t editableCategories(const Editor& editor);

    // The card row back at its start, the swatch at its first row.
    void resetView();
    void retranslate() override;

    QToolBar* toolBar() const { return m_toolBar; }
    SemiScrollArea* scrollArea() const { return m_scrollArea; }
    IntensityEditorCardWidget* intensityCard() const { return m_intensity; }
    ColourTemperatureEditorCardWidget* temperatureCard() const { return m_temperature; }
    ColourSwatchCardWidget* swatchCard() const { return m_swatch; }
    IcmyEditorWidget* colourCard() const { return m_colour; }
    DirectColourEditorWidget* directColourCard() const { return m_directColour; }
    StaticSceneColourSwatchDataProvider* swatchProvider() const { return m_swatchProvider; }
    ExtendedFunctionEditorWidget* extendedFunctions() const { return m_extended; }

private:
    void fillToolBar();
    QWidget* makeCardRow(ColourPaletteModel& palettes, const EmitterColour* emitterColours);
    void orderTabStops(QWidget& row) const;
    void applyEnabling();
    void applyVisibility();

    SceneEditor& m_scenes;
    QPointer<Editor> m_editor;
    EditableFixtureSelector* m_selector;
    QToolBar* m_toolBar;
    SemiScrollArea* m_scrollArea;
    IntensityEditorCardWidget* m_intensity = nullptr;
    ColourTemperatureEditorCardWidget* m_temperature = nullptr;
    ColourSwatchCardWidget* m_swatch = nullptr;
    IcmyEditorWidget* m_colour = nullptr;
    DirectColourEditorWidget* m_directColour = nullptr;
    StaticSceneColourSwatchDataProvider* m_swatchProvider = nullptr;
    ExtendedFunctionEditorWidget* m_extended = nullptr;
};
