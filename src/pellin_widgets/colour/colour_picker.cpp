/*
 * Builds the colour picker and switches it between disc, sliders and palettes. A click on a mode
 * button triggers a checkable action, whose number goes through onModeActionTriggered to
 * applyMode; setView and setColourModel trigger the same actions, so the checked button follows
 * along. m_mode tells four states apart and m_view three, as RGB and CMY both count as the sliders
 * view. Rows entering or leaving the palette model decide whether the palette view can be entered.
 */
#include "pellin_widgets/colour/colour_picker.h"

#include "pellin_core/gui/black_body_colour.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_label.h"
#include "pellin_widgets/colour/colour_palette_library_widget.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "pellin_widgets/colour/colour_spin_box.h"
#include "pellin_widgets/colour/hs_picker.h"
#include "pellin_widgets/colour/multiple_hs_overlay.h"

#include <QAction>
#include <QActionGroup>
#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The picker knows no fixture: its levels span the standard range.
QGradientStops temperatureStops()
{
    return Pellin::ColourTemperatureRange::standard().gradient();
}

} // namespace

ColourPicker::ColourPicker(ColourPaletteModel& palettes, QWidget* parent)
    : QWidget(parent)
    , m_palettes(palettes)
{
    // The array starts out as zeros, and 0 is a real level, so each entry is marked unset with
    // infinity before build puts the first colour in.
    m_levels.fill(INFINITY);
    build();
}

ColourPicker::~ColourPicker()
{
    // The overlay is a child destroyed after the disc forgets it.
    if (m_disc)
        m_disc->removeOverlay(m_overlay);
}

void ColourPicker::build()
{
    m_palettesPresent = m_palettes.rowCount() > 0;
    connect(&m_palettes, &QAbstractItemModel::rowsInserted, this, &ColourPicker::updatePaletteButtons);
    connect(&m_palettes, &QAbstractItemModel::rowsRemoved, this, &ColourPicker::updatePaletteButtons);
    connect(&m_palettes, &QAbstractItemModel::modelReset, this, &ColourPicker::updatePaletteButtons);

    const QGradientStops temperature = temperatureStops();

    struct Row
    {
        ColourSlider::Component component;
        const char* text;
        const char* disambiguation;
        const char* slider;
        const char* spinBox;
        // What a reader hears for the row's slider and box: the letter
        // beside them said in full.
        const char* name;
    };
    // The order must be that of the Level enum: the loop index becomes the place in m_labels,
    // m_sliders and m_spinBoxes, which are read elsewhere as m_sliders[TemperatureLevel] and the
    // like.
    static const Row rows[LevelCount] = {
        {ColourSlider::Red, "R", "Red abbreviation", "redSlider", "redSpinBox", QT_TR_NOOP("Red")},
        {ColourSlider::Green, "G", "Green abbreviation", "greenSlider", "greenSpinBox", QT_TR_NOOP("Green")},
        {ColourSlider::Blue, "B", "Blue abbreviation", "blueSlider", "blueSpinBox", QT_TR_NOOP("Blue")},
        {ColourSlider::Hue, "H", "Hue abbreviation", "hueSlider", "hueSpinBox", QT_TR_NOOP("Hue")},
        {ColourSlider::Saturation, "S", "Saturation abbreviation", "saturationSlider", "saturationSpinBox",
         QT_TR_NOOP("Saturation")},
        {ColourSlider::Intensity, "I", "Intensity abbreviation", "intensitySlider", "intensitySpinBox",
         QT_TR_NOOP("Intensity")},
        {ColourSlider::Custom, "T", "Temperature abbreviation", "temperatureslider", "temperatureSpinBox",
         QT_TR_NOOP("Colour temperature")},
        {ColourSlider::Alpha, "A", "Alpha abbreviation", "alphaSlider", "alphaSpinBox", QT_TR_NOOP("Alpha")},
    };
    for (int i = 0; i < LevelCount; ++i) {
        const Row& row = rows[i];
        m_labels[i] = new QLabel(tr(row.text, row.disambiguation), this);
        m_labels[i]->setAlignment(Qt::AlignCenter);
        m_sliders[i] = new ColourSlider(row.component, Qt::Horizontal, this);
        m_sliders[i]->setObjectName(row.slider);
        if (row.component == ColourSlider::Custom)
            m_sliders[i]->setCustomColours(temperature);
        m_spinBoxes[i] = new ColourSpinBox(row.component, this);
        m_spinBoxes[i]->setObjectName(row.spinBox);
        m_sliders[i]->setAccessibleName(tr(row.name));
        m_spinBoxes[i]->setAccessibleName(tr(row.name));
        connect(m_sliders[i], qOverload<ColourSlider::Component, float>(&ColourSlider::levelChanged), this,
                &ColourPicker::handleLevelChange);
        connect(m_spinBoxes[i], &ColourSpinBox::colourChanged, this, &ColourPicker::handleSpinBox);
    }

    m_disc = new HSPicker(this);
    m_disc->setObjectName("hsPicker");
    connect(m_disc, &HSPicker::colourSelectInProgress, this, &ColourPicker::handleColourPicker);
    m_overlay = new MultipleHSOverlay(this);
    m_disc->addOverlay(m_overlay);

    const ColourSlider::Component verticalComponents[3] = {ColourSlider::Intensity, ColourSlider::Custom,
                                                           ColourSlider::Alpha};
    const char* verticalNames[3] = {"intensityVerticalSlider", "temperatureVerticalSlider", "alphaVerticalSlider"};
    const Level verticalLevels[3] = {IntensityLevel, TemperatureLevel, AlphaLevel};
    for (int i = 0; i < 3; ++i) {
        m_verticalSliders[i] = new ColourSlider(verticalComponents[i], Qt::Vertical, this);
        m_verticalSliders[i]->setObjectName(verticalNames[i]);
        m_verticalSliders[i]->setAccessibleName(m_spinBoxes[verticalLevels[i]]->accessibleName());
        if (verticalComponents[i] == ColourSlider::Custom)
            m_verticalSliders[i]->setCustomColours(temperature);
        connect(m_verticalSliders[i], qOverload<ColourSlider::Component, float>(&ColourSlider::levelChanged), this,
                &ColourPicker::handleLevelChange);
    }

    // Alpha and temperature are optional and m_optional starts empty, so their rows and vertical
    // sliders begin hidden. The explicit hide also keeps these two rows out of stackedRowsHeight.
    for (Level level : {AlphaLevel, TemperatureLevel}) {
        m_labels[level]->hide();
        m_sliders[level]->hide();
        m_spinBoxes[level]->hide();
    }
    m_verticalSliders[1]->hide();
    m_verticalSliders[2]->hide();

    m_paletteLibrary = new ColourPaletteLibraryWidget(m_palettes, this);
    connect(m_paletteLibrary, &ColourPaletteLibraryWidget::colourSelected, this, &ColourPicker::handlePalette);

    m_modeGroup = new QActionGroup(this);
    m_modeGroup->setExclusive(true);
    // The number put into the action's data is the mode that applyMode receives and that
    // modeAction maps back to the action; the three must agree.
    auto makeMode = [this](int data, const QString& text, const char* icon, const char* name) {
        auto* action = new QAction(QIcon(QString::fromLatin1(icon)), text, this);
        action->setCheckable(true);
        action->setData(data);
        action->setObjectName(name);
        m_modeGroup->addAction(action);
        return action;
    };
    m_hsiAction = makeMode(0, tr("HSI"), "pellin:/pellin_widgets/icons/colour_picker/hs_picker.svg", "hsAction");
    m_rgbAction = makeMode(1, tr("RGB"), "pellin:/pellin_widgets/icons/colour_picker/rgb_sliders.svg", "rgbAction");
    m_cmyAction = makeMode(2, tr("CMY"), "pellin:/pellin_widgets/icons/colour_picker/cmy_sliders.svg", "cmyAction");
    m_paletteAction =
        makeMode(3, tr("Palette"), "pellin:/pellin_widgets/icons/colour_picker/palettes.svg", "paletteAction");
    connect(m_modeGroup, &QActionGroup::triggered, this, &ColourPicker::onModeActionTriggered);

    m_pickerButton = new QToolButton(this);
    m_pickerButton->setObjectName("pickerButton");
    m_pickerButton->setDefaultAction(m_hsiAction);
    m_slidersButton = new QToolButton(this);
    m_slidersButton->setObjectName("slidersButton");
    // The button stands for the slider mode of the current colour model; refreshRgbRows swaps its
    // action when the model changes. The arrow beside it opens the menu with both.
    m_slidersButton->setDefaultAction(m_colourModel == CmyModel ? m_cmyAction : m_rgbAction);
    auto* modelMenu = new QMenu(m_slidersButton);
    modelMenu->addAction(m_rgbAction);
    modelMenu->addAction(m_cmyAction);
    m_slidersButton->setMenu(modelMenu);
    m_slidersButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_palettesButton = new QToolButton(this);
    m_palettesButton->setObjectName("palettesButton");
    m_palettesButton->setDefaultAction(m_paletteAction);
    m_palettesButton->setVisible(m_palettesPresent);

    m_saveAction = new QAction(tr("Save"), this);
    m_saveAction->setToolTip(tr("Save to palette"));
    m_saveAction->setEnabled(false);
    connect(m_saveAction, &QAction::triggered, this, &ColourPicker::saveColourToPalette);
    m_saveButton = new QToolButton(this);
    m_saveButton->setDefaultAction(m_saveAction);
    m_saveButton->setVisible(m_palettesPresent);
    m_editAction = new QAction(tr("Edit"), this);
    m_editAction->setToolTip(tr("Edit palette"));
    m_editAction->setCheckable(true);
    // Edit mode hangs on toggled, not triggered, so that setChecked(false) in leavePalettePage and
    // hideEvent switches the library's editing off too.
    connect(m_editAction, &QAction::toggled, this, &ColourPicker::setPaletteEditEnabled);
    m_editButton = new QToolButton(this);
    m_editButton->setDefaultAction(m_editAction);
    m_editButton->setVisible(m_palettesPresent);

    m_preview = new ColourLabel(this);
    const int previewSide = int(Pellin::dpiScaled(40));
    m_preview->setFixedSize(previewSide, previewSide);

    m_stack = new QStackedWidget(this);
    m_slidersPage = new QWidget(m_stack);
    m_stack->addWidget(m_slidersPage);
    m_stack->addWidget(m_paletteLibrary);

    m_grid = new QGridLayout(m_slidersPage);
    m_grid->setContentsMargins(0, 0, 0, 0);
    arrangeRows(false);

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    side->addWidget(m_pickerButton);
    side->addWidget(m_slidersButton);
    side->addWidget(m_palettesButton);
    side->addStretch();
    side->addWidget(m_saveButton);
    side->addWidget(m_editButton);
    side->addWidget(m_preview);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack, 1);
    layout->addLayout(side);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);

    setColour(RGBData{0, 0, 0, 255, 128, RGBData::MaskAll});
    // m_mode and m_view start at -1, which equals no real mode or view, so this first trigger is
    // not dropped as a repeat. It comes after the building because applyMode reaches for the disc,
    // the stack and the save and edit buttons.
    m_hsiAction->trigger();
}

// Each row takes three columns: label, slider, box. Saturation, index 4, stands in row 5, columns
// 0 to 2, when stacked, and in row 1, columns 3 to 5, when paired. It can run repeatedly, as
// addWidget moves a widget that the grid already holds.
void ColourPicker::arrangeRows(bool sideBySide)
{
    // One under the other: red, green and blue, a gap, hue, saturation and
    // intensity, a gap, temperature and alpha. Side by side: red, green and
    // blue beside hue, saturation and intensity, temperature beside alpha.
    static const int stackedRows[LevelCount] = {0, 1, 2, 4, 5, 6, 8, 9};
    static const int pairedRows[LevelCount] = {0, 1, 2, 0, 1, 2, 3, 3};
    static const int pairedColumns[LevelCount] = {0, 0, 0, 3, 3, 3, 0, 3};
    constexpr int StackedSpan = 11;
    constexpr int PairedSpan = 5;
    m_sideBySide = sideBySide;
    // The last row of each arrangement is empty and takes the spare height, keeping the others
    // together at the top. Both stretches are set on each call because row 4, the spare one when
    // paired, holds the hue when stacked.
    m_grid->setRowStretch(StackedSpan - 1, sideBySide ? 0 : 1);
    m_grid->setRowStretch(PairedSpan - 1, sideBySide ? 1 : 0);
    for (int i = 0; i < LevelCount; ++i) {
        const int row = sideBySide ? pairedRows[i] : stackedRows[i];
        const int column = sideBySide ? pairedColumns[i] : 0;
        m_grid->addWidget(m_labels[i], row, column);
        m_grid->addWidget(m_sliders[i], row, column + 1);
        m_grid->addWidget(m_spinBoxes[i], row, column + 2);
    }
    const int discColumn = sideBySide ? 6 : 3;
    const int span = sideBySide ? PairedSpan : StackedSpan;
    m_grid->addWidget(m_disc, 0, discColumn, span, 1);
    for (int i = 0; i < 3; ++i)
        m_grid->addWidget(m_verticalSliders[i], 0, discColumn + 1 + i, span, 1);
}

// Counts the rows by their spin boxes and gives each the height of the tallest label or box.
// isHidden, unlike isVisible, stays false for a box when only the page around it is switched away,
// so the palette view does not change the count. Six rows of 24 pixels with a spacing of 6 need 6
// * 24 + 5 * 6 = 174.
int ColourPicker::stackedRowsHeight() const
{
    int rows = 0;
    int rowHeight = 0;
    for (int i = 0; i < LevelCount; ++i) {
        if (m_spinBoxes[i]->isHidden())
            continue;
        ++rows;
        rowHeight = std::max({rowHeight, m_spinBoxes[i]->minimumSizeHint().height(),
                              m_labels[i]->minimumSizeHint().height()});
    }
    const int spacing = std::max(0, m_grid->verticalSpacing());
    return rows * rowHeight + std::max(0, rows - 1) * spacing;
}

void ColourPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a need of 174, a height of 173 pairs the rows and 174 stacks them. The need is worked
    // out for the stacked form even while the rows are paired, so the result does not depend on
    // the present arrangement and cannot flip back and forth.
    const bool sideBySide = height() < stackedRowsHeight();
    if (sideBySide != m_sideBySide)
        arrangeRows(sideBySide);
}

QAction* ColourPicker::modeAction(int mode) const
{
    switch (mode) {
    case 0: return m_hsiAction;
    case 1: return m_rgbAction;
    case 2: return m_cmyAction;
    case 3: return m_paletteAction;
    default: return nullptr;
    }
}

void ColourPicker::addPickerOverlay(HSPickerOverlay* overlay) { m_disc->addOverlay(overlay); }

// Links the spin boxes in Level order, then the three mode buttons; with a null before, the chain
// starts at the red box. Boxes hidden at the moment are linked as well, so they have their place
// once shown.
QWidget* ColourPicker::chainTabOrder(QWidget* before, QWidget* after)
{
    QWidget* previous = before;
    auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (ColourSpinBox* box : m_spinBoxes)
        chain(box);
    chain(m_pickerButton);
    chain(m_slidersButton);
    chain(m_palettesButton);
    if (after) {
        chain(after);
        return after;
    }
    return m_palettesButton;
}

void ColourPicker::onModeActionTriggered(QAction* action) { applyMode(action->data().toInt()); }

// Reports only real changes: going from RGB to CMY sliders moves m_mode from 1 to 2 but leaves the
// view as it is, so viewChanged stays silent.
void ColourPicker::setViewValue(View view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged(view);
}

// Brings back the page that holds both sliders and disc, and ends palette editing. It runs while
// m_view still has its old value, so the save button is set from m_palettesPresent alone;
// updatePaletteButtons would still see the palette view.
void ColourPicker::leavePalettePage()
{
    m_editAction->setChecked(false);
    m_editButton->hide();
    m_saveButton->setVisible(m_palettesPresent);
    m_stack->setCurrentWidget(m_slidersPage);
}

// Switches to mode 0 (disc), 1 (RGB sliders), 2 (CMY sliders) or 3 (palettes). Triggering the
// action that is already checked arrives here as well and ends at the first test.
void ColourPicker::applyMode(int mode)
{
    if (mode == m_mode || mode < 0 || mode > 3)
        return;
    const bool alpha = m_optional.testFlag(Alpha);
    const bool temperature = m_optional.testFlag(Temperature);
    if (mode == 3) {
        // Refused before m_mode changes, so the mode in force stays as it is.
        if (!m_palettesPresent)
            return;
        m_mode = 3;
        m_editButton->show();
        m_saveButton->hide();
        m_stack->setCurrentWidget(m_paletteLibrary);
        setViewValue(PaletteView);
        return;
    }
    // Set before setColourModel below, which in the sliders view triggers the action of the same
    // mode once more: going from mode 1 to 2, that second call finds m_mode already 2 and returns.
    m_mode = mode;
    if (mode == 0) {
        // Only the horizontal sliders give way to the disc; the labels and number boxes stay.
        for (ColourSlider* slider : m_sliders)
            slider->hide();
        m_disc->show();
        m_verticalSliders[0]->show();
        m_verticalSliders[1]->setVisible(temperature);
        m_verticalSliders[2]->setVisible(alpha);
        leavePalettePage();
        setViewValue(PickerView);
        return;
    }
    m_disc->hide();
    for (ColourSlider* slider : m_verticalSliders)
        slider->hide();
    for (int i = RedLevel; i <= IntensityLevel; ++i)
        m_sliders[i]->show();
    m_sliders[TemperatureLevel]->setVisible(temperature);
    m_sliders[AlphaLevel]->setVisible(alpha);
    setColourModel(mode == 1 ? RgbModel : CmyModel);
    leavePalettePage();
    setViewValue(SlidersView);
}

// Goes through the actions instead of applyMode so that the exclusive group moves its check mark
// too. The sliders view leads to mode 1 or 2 depending on the colour model, and asking for the
// palette view without palettes does nothing.
void ColourPicker::setView(ColourPicker::View view)
{
    if (view == m_view)
        return;
    switch (view) {
    case PickerView: m_hsiAction->trigger(); break;
    case SlidersView: (m_colourModel == RgbModel ? m_rgbAction : m_cmyAction)->trigger(); break;
    case PaletteView:
        if (m_palettesPresent)
            m_paletteAction->trigger();
        break;
    }
}

// Outside the sliders view this relabels the rows and leaves the view alone. In it, the trigger
// makes applyMode take over the matching mode and call back in here, where the first test ends the
// round because m_colourModel is already stored. The signal therefore goes out once per change.
void ColourPicker::setColourModel(ColourModel model)
{
    if (model == m_colourModel || (model != RgbModel && model != CmyModel))
        return;
    m_colourModel = model;
    refreshRgbRows();
    if (m_view == SlidersView)
        (model == RgbModel ? m_rgbAction : m_cmyAction)->trigger();
    emit colourModelChanged(model);
}

// m_levels stays in RGB, and CMY is only its complement on show. A red level of 0.25 reads 64 as
// red (63.75 rounded) and 191 as cyan (0.75 * 255 = 191.25).
void ColourPicker::refreshRgbRows()
{
    const bool cmy = m_colourModel == CmyModel;
    // Held until the function returns, so that swapping components and writing levels does not
    // come back through handleLevelChange or handleSpinBox as a user's edit.
    std::vector<QSignalBlocker> blockers;
    for (int i = RedLevel; i <= BlueLevel; ++i) {
        blockers.emplace_back(m_sliders[i]);
        blockers.emplace_back(m_spinBoxes[i]);
    }
    if (cmy) {
        m_labels[RedLevel]->setText(tr("C", "Cyan abbreviation"));
        m_labels[GreenLevel]->setText(tr("M", "Magenta abbreviation"));
        m_labels[BlueLevel]->setText(tr("Y", "Yellow abbreviation"));
        m_sliders[RedLevel]->setComponent(ColourSlider::Cyan);
        m_sliders[GreenLevel]->setComponent(ColourSlider::Magenta);
        m_sliders[BlueLevel]->setComponent(ColourSlider::Yellow);
    } else {
        m_labels[RedLevel]->setText(tr("R", "Red abbreviation"));
        m_labels[GreenLevel]->setText(tr("G", "Green abbreviation"));
        m_labels[BlueLevel]->setText(tr("B", "Blue abbreviation"));
        m_sliders[RedLevel]->setComponent(ColourSlider::Red);
        m_sliders[GreenLevel]->setComponent(ColourSlider::Green);
        m_sliders[BlueLevel]->setComponent(ColourSlider::Blue);
    }
    m_slidersButton->setDefaultAction(cmy ? m_cmyAction : m_rgbAction);
    for (int i = RedLevel; i <= BlueLevel; ++i) {
        // An unset level is infinity, from which no complement or whole number can be made, so
        // slider and box are emptied.
        if (!isSet(Level(i))) {
            m_sliders[i]->clearLevel();
            m_spinBoxes[i]->clear();
            continue;
        }
        const float shown = cmy ? 1.0f - m_levels[i] : m_levels[i];
        m_sliders[i]->setLevel(shown);
        m_spinBoxes[i]->showValue(int(std::lround(shown * 255.0f)));
    }
}

void ColourPicker::updatePaletteButtons()
{
    m_palettesPresent = m_palettes.rowCount() > 0;
    m_palettesButton->setVisible(m_palettesPresent);
    m_saveButton->setVisible(m_palettesPresent && m_view != PaletteView);
    // A hidden picker keeps the palette view even when the last palette goes, and showEvent makes
    // the switch if there is still none by then. Palettes removed and added again in between thus
    // cost no change of view.
    if (isVisible() && m_view == PaletteView && !m_palettesPresent)
        m_hsiAction->trigger();
}

void ColourPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_view == PaletteView && !m_palettesPresent)
        m_hsiAction->trigger();
}

// Editing ends with each hide, so the palettes are not still editable when the picker is next
// shown.
void ColourPicker::hideEvent(QHideEvent* event)
{
    m_editAction->setChecked(false);
    QWidget::hideEvent(event);
}

void ColourPicker::handlePalette(const RGBData& colour) { setColour(colour); }

void ColourPicker::setPaletteEditEnabled(bool enabled) { m_paletteLibrary->setPaletteEditEnabled(enabled); }

// Stores the colour, then lets a copy of the preview fly to the palettes button as a sign of it.
// An incomplete colour is ignored. Label and animation are made on the first save and reused; the
// label is in no layout, so the animation is free to move it.
void ColourPicker::saveColourToPalette()
{
    if (!m_colour.isComplete())
        return;
    m_paletteLibrary->saveColour(m_colour);
    if (!m_flyingLabel) {
        m_flyingLabel = new ColourLabel(this);
        // The label passes over the buttons, and clicks must still reach them during the flight.
        m_flyingLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_flyingLabel->hide();
        m_flight = new QPropertyAnimation(m_flyingLabel, "geometry", this);
        m_flight->setDuration(400);
        m_flight->setEasingCurve(QEasingCurve::OutQuint);
        connect(m_flight, &QAbstractAnimation::finished, m_flyingLabel, &QWidget::hide);
    }
    m_flyingLabel->setColour(m_colour);
    m_flyingLabel->update();
    // A second save within the 400 ms starts the flight again from the preview.
    m_flight->stop();
    // Preview, button and label are all children of the picker, so their geometries share one
    // coordinate system.
    m_flight->setStartValue(m_preview->geometry());
    m_flight->setEndValue(m_palettesButton->geometry());
    m_flyingLabel->setGeometry(m_preview->geometry());
    m_flyingLabel->raise();
    m_flyingLabel->show();
    m_flight->start();
}
