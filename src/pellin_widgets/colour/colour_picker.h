#pragma once

// The colour editor of scenes, looks, tags and touch skins: a hue-saturation
// disc with vertical sliders (picker view), one horizontal slider per
// component in the RGB or CMY model (sliders view) or the palette library
// (palette view), with spin boxes, a preview and saving to a palette. Edits
// one RGBData whose components may be unset, as for a selection of several
// different colours; alpha and temperature are optional components.
// Where it is given less height than its rows of number boxes need one
// under the other (a card in a short context area), the hue, saturation and
// intensity rows stand beside the red, green and blue ones, so that no box
// is ever squeezed below the height its numbers need.

#include "model/core/rgb_data.h"
#include "pellin_widgets/colour/colour_slider.h"

#include <QFlags>
#include <QWidget>

#include <array>
#include <vector>

class ColourLabel;
class ColourPaletteLibraryWidget;
class ColourPaletteModel;
class ColourSpinBox;
class HSPicker;
class HSPickerOverlay;
class MultipleHSOverlay;
class QAction;
class QActionGroup;
class QGridLayout;
class QLabel;
class QPropertyAnimation;
class QStackedWidget;
class QToolButton;

enum ColourModel
{
    CmyModel = 0,
    RgbModel = 1
};

class ColourPicker : public QWidget
{
    Q_OBJECT

public:
    enum View : int
    {
        PickerView = 0,
        SlidersView = 1,
        PaletteView = 2
    };
    Q_ENUM(View)

    enum OptionalComponent
    {
        Alpha = 1,
        Temperature = 2
    };
    Q_DECLARE_FLAGS(OptionalComponents, OptionalComponent)

    // Component levels in the order the update set names them.
    enum Level
    {
        RedLevel,
        GreenLevel,
        BlueLevel,
        HueLevel,
        SaturationLevel,
        IntensityLevel,
        TemperatureLevel,
        AlphaLevel,
        LevelCount
    };

    // The palette view shows the palettes of the model, which outlives the
    // picker.
    explicit ColourPicker(ColourPaletteModel& palettes, QWidget* parent = nullptr);
    ~ColourPicker() override;

    const RGBData& colour() const { return m_colour; }
    // Positive infinity when unset.
    float level(Level level) const { return m_levels[level]; }
    View view() const { return m_view; }
    int mode() const { return m_mode; }
    ColourModel colourModel() const { return m_colourModel; }
    OptionalComponents optionalComponents() const { return m_optional; }
    bool palettesPresent() const { return m_palettesPresent; }

    void setOptionalComponent(OptionalComponents components, bool on);
    void addPickerOverlay(HSPickerOverlay* overlay);
    // Puts the picker into a tab chain; returns after, or the last button.
    QWidget* chainTabOrder(QWidget* before, QWidget* after);

    void composeColour();
    void updateWidgets(unsigned updateSet);
    void updateHsiFromRgb();
    void updateRgbFromHsi();
    void completeHsi();

    // For the views and tests.
    ColourSlider* slider(Level level) const { return m_sliders[level]; }
    ColourSpinBox* spinBox(Level level) const { return m_spinBoxes[level]; }
    QLabel* label(Level level) const { return m_labels[level]; }
    HSPicker* disc() const { return m_disc; }
    ColourSlider* verticalIntensitySlider() const { return m_verticalSliders[0]; }
    ColourSlider* verticalTemperatureSlider() const { return m_verticalSliders[1]; }
    ColourSlider* verticalAlphaSlider() const { return m_verticalSliders[2]; }
    MultipleHSOverlay* multipleOverlay() const { return m_overlay; }
    QAction* saveAction() const { return m_saveAction; }
    QAction* editAction() const { return m_editAction; }
    QAction* modeAction(int mode) const;
    QToolButton* slidersButton() const { return m_slidersButton; }
    QToolButton* palettesButton() const { return m_palettesButton; }
    QToolButton* saveButton() const { return m_saveButton; }
    QToolButton* editButton() const { return m_editButton; }
    ColourLabel* previewLabel() const { return m_preview; }
    ColourPaletteLibraryWidget* paletteLibrary() const { return m_paletteLibrary; }
    QStackedWidget* viewStack() const { return m_stack; }
    // The rows stand in two columns of three.
    bool rowsSideBySide() const { return m_sideBySide; }

public slots:
    void setColour(const RGBData& colour);
    void setColours(const std::vector<RGBData>& colours);
    void setColourModel(ColourModel model);
    void setView(ColourPicker::View view);

signals:
    void colourChanged(RGBData colour);
    void colourModelChanged(ColourModel colourModel);
    void viewChanged(ColourPicker::View view);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onModeActionTriggered(QAction* action);
    void handleLevelChange(ColourSlider::Component component, float x);
    void handleSpinBox(ColourSlider::Component component, int value);
    void handleColourPicker(uint hue, uint saturation);
    void handlePalette(const RGBData& colour);
    void saveColourToPalette();
    void setPaletteEditEnabled(bool enabled);
    void updatePaletteButtons();

private:
    void build();
    void applyMode(int mode);
    void leavePalettePage();
    void setViewValue(View view);
    bool isSet(Level level) const;
    bool rgbSet() const;
    void showSpinValue(Level level);
    void refreshRgbRows();
    // Places the rows one under the other or in two columns.
    void arrangeRows(bool sideBySide);
    // The height the rows shown need one under the other.
    int stackedRowsHeight() const;

    ColourPaletteModel& m_palettes;
    std::array<QLabel*, LevelCount> m_labels{};
    std::array<ColourSlider*, LevelCount> m_sliders{};
    std::array<ColourSpinBox*, LevelCount> m_spinBoxes{};
    HSPicker* m_disc = nullptr;
    // Intensity, temperature, alpha.
    std::array<ColourSlider*, 3> m_verticalSliders{};
    QToolButton* m_pickerButton = nullptr;
    QToolButton* m_slidersButton = nullptr;
    QAction* m_hsiAction = nullptr;
    QAction* m_rgbAction = nullptr;
    QAction* m_cmyAction = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_slidersPage = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_sideBySide = false;
    QToolButton* m_palettesButton = nullptr;
    QAction* m_paletteAction = nullptr;
    ColourPaletteLibraryWidget* m_paletteLibrary = nullptr;
    QToolButton* m_saveButton = nullptr;
    QAction* m_saveAction = nullptr;
    QToolButton* m_editButton = nullptr;
    QAction* m_editAction = nullptr;
    ColourLabel* m_flyingLabel = nullptr;
    QPropertyAnimation* m_flight = nullptr;
    ColourLabel* m_preview = nullptr;
    MultipleHSOverlay* m_overlay = nullptr;
    QActionGroup* m_modeGroup = nullptr;

    std::array<float, LevelCount> m_levels{};
    RGBData m_colour;
    View m_view = View(-1);
    int m_mode = -1;
    ColourModel m_colourModel = RgbModel;
    bool m_palettesPresent = false;
    OptionalComponents m_optional;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ColourPicker::OptionalComponents)
Q_DECLARE_METATYPE(ColourModel)
