/*
 * Builds a page of a selection tool bar and a scrolling card row over the scene editor's
 * sub-editors, creating a card only where its sub-editor exists, so the card pointers may stay
 * null and are tested before use. Two separate passes then steer the cards: applyEnabling follows
 * the ICMY editor's editable parts, and applyVisibility follows the live editor's rebuild
 * requests. The constructor's order matters: the row is made, its tab stops are arranged, and it
 * is then handed to the scroll area before the signals are connected.
 */
#include "widgets/scene/static_scene_context_widget.h"

#include "editor/editor.h"
#include "editors/direct_colour_editor.h"
#include "editors/editable_fixture_selector.h"
#include "editors/extended_function_editor.h"
#include "editors/icmy_editor.h"
#include "editors/scene_editor.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "widgets/colour/static_scene_colour_swatch_data_provider.h"
#include "widgets/colour/vesko_colour_swatch_widget.h"
#include "widgets/scene/colour_swatch_card_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/direct_colour_editor_widget.h"
#include "widgets/scene/editor_card_widget.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Every DMX category, and the DALI view.
constexpr std::uint32_t StaticSceneDmxFilter = 0xFF;
// Bit 8, just above the eight bits of the DMX filter, so the two filters overlap in no bit.
constexpr std::uint32_t StaticSceneDaliFilter = 0x100;

} // namespace

StaticSceneContextWidget::StaticSceneContextWidget(SceneEditor& scenes, Editor* editor, ColourPaletteModel& palettes,
                                                   QWidget* parent, const EmitterColour* emitterColours)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_scenes(scenes)
    , m_editor(editor)
    , m_selector(scenes.fixtureSelector())
    , m_toolBar(new QToolBar(this))
    , m_scrollArea(new SemiScrollArea(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("staticSceneContext"));
    m_toolBar->setObjectName(QStringLiteral("fixtureSelectionToolBar"));
    m_toolBar->setOrientation(Qt::Vertical);
    fillToolBar();

    m_scrollArea->setObjectName(QStringLiteral("cardRowArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // With a transparent window brush the page's background shows through between the cards
    // instead of the area's own fill.
    QPalette transparent = m_scrollArea->palette();
    transparent.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    m_scrollArea->setPalette(transparent);
    QWidget* row = makeCardRow(palettes, emitterColours);
    // Arranged while the row is still parentless: its focus chain then holds the row and its
    // cards' widgets and nothing else of the window.
    orderTabStops(*row);
    m_scrollArea->setWidget(row);
    m_scrollArea->setWidgetResizable(true);

    const int m = int(Pellin::dpiScaled(4));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(m, 0, m, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scrollArea, 1);

    applyEnabling();
    // This signal is the sole route to applyVisibility, so until the first request the cards keep
    // the visibility they were built with.
    if (m_editor)
        connect(m_editor, &Editor::rebuildEditorRequest, this, &StaticSceneContextWidget::applyVisibility);
    if (IcmyEditor* icmy = m_scenes.icmyEditor())
        connect(icmy, &IcmyEditor::editableFunctionsChanged, this, &StaticSceneContextWidget::applyEnabling);
}

StaticSceneContextWidget::~StaticSceneContextWidget() = default;

void StaticSceneContextWidget::fillToolBar()
{
    // Without a selector there are no actions to offer and the tool bar stays empty.
    if (!m_selector)
        return;
    EditableFixtureSelector& s = *m_selector;
    // The actions remain the selector's: adding them to a tool bar does not pass on ownership.
    for (QAction* action : {s.selectNoneAction, s.selectAllAction, s.selectOddAction, s.selectEvenAction,
                            s.selectRandomAction})
        m_toolBar->addAction(action);
    m_toolBar->addSeparator();
    for (QAction* action : {s.selectIntensityAction, s.selectCctAction, s.selectColourAction})
        m_toolBar->addAction(action);
    m_toolBar->addSeparator();
    m_toolBar->addAction(s.invertSelectionAction);
}

QWidget* StaticSceneContextWidget::makeCardRow(ColourPaletteModel& palettes, const EmitterColour* emitterColours)
{
    // Has no parent yet; the constructor's setWidget call gives it to the scroll area.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("cardRow"));
    const int m = int(Pellin::dpiScaled(4));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, m, 0, m);
    // These four cards and the swatch provider come into being together or not at all. The
    // provider is a child of this page, whereas the cards become children of the row when the
    // layout takes them.
    if (IcmyEditor* icmy = m_scenes.icmyEditor()) {
        m_swatchProvider = new StaticSceneColourSwatchDataProvider(icmy, &m_scenes, this);
        m_intensity = new IntensityEditorCardWidget(icmy);
        m_temperature = new ColourTemperatureEditorCardWidget(icmy);
        m_swatch = new ColourSwatchCardWidget(m_swatchProvider);
        m_colour = new IcmyEditorWidget(icmy, palettes);
        // The casts give the braced list a single element type; with four different card pointers
        // the loop would not compile.
        for (QWidget* card : {static_cast<QWidget*>(m_intensity), static_cast<QWidget*>(m_temperature),
                              static_cast<QWidget*>(m_swatch), static_cast<QWidget*>(m_colour)})
            layout->addWidget(card);
    }
    if (DirectColourEditor* direct = m_scenes.directColourEditor()) {
        m_directColour = new DirectColourEditorWidget(direct, emitterColours);
        layout->addWidget(m_directColour);
    }
    if (ExtendedFunctionEditor* functions = m_scenes.extendedFunctionEditor()) {
        m_extended = new ExtendedFunctionEditorWidget(functions);
        layout->addWidget(m_extended);
    }
    // Takes the spare width at the end, so the cards stay packed to the left in a wide window.
    layout->addStretch(1);
    return row;
}

void StaticSceneContextWidget::orderTabStops(QWidget& row) const
{
    // A card's Clear and the swatch's Save come and go with the values of
    // the selection: among the fields they made the same Tabs reach another
    // field (three Tabs from the level box reached R with a colour set, B
    // without). After every card's fields, the fields keep their places.
    std::vector<QWidget*> comeAndGo;
    // The order of this list is the order in which Tab later reaches the Clear buttons; cards that
    // were not built are skipped.
    for (EditorCardWidget* card : std::initializer_list<EditorCardWidget*>{
             m_intensity, m_temperature, m_swatch, m_colour, m_directColour})
        if (card)
            comeAndGo.push_back(card->clearButton());
    // widgetForAction gives null when the action has no widget in the tool bar, and Save is then
    // left out. Otherwise it comes after all the Clear buttons.
    if (m_swatch)
        if (QWidget* save = m_swatch->swatch()->toolBar()->widgetForAction(m_swatch->swatch()->saveAction()))
            comeAndGo.push_back(save);
    QWidget* last = nullptr;
    // The focus chain is a ring, so the walk ends when it comes back to the row. Each match
    // overwrites the one before, which leaves the last field that takes Tab focus and is not one
    // of the buttons set aside.
    for (QWidget* w = row.nextInFocusChain(); w && w != &row; w = w->nextInFocusChain())
        if (row.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)
            && std::find(comeAndGo.begin(), comeAndGo.end(), w) == comeAndGo.end())
            last = w;
    // Each button is hung behind the one before. With last field F and buttons A and B the calls
    // are (F, A) and (A, B), so Tab goes F, A, B. If there is no field at all, the first button
    // merely starts the chain.
    for (QWidget* button : comeAndGo) {
        if (last)
            QWidget::setTabOrder(last, button);
        last = button;
    }
}

std::uint32_t StaticSceneContextWidget::editableCategories(const Editor& editor)
{
    Pellin::Bitvector functions(64);
    editor.getEditableFunctions(StaticSceneDmxFilter, functions);
    editor.getEditableFunctions(StaticSceneDaliFilter, functions);
    std::uint32_t categories = 0;
    // A function's number is its bit position, which is what ties the loop to the Category values:
    // functions 0 and 4 give 0x01 | 0x10 = 0x11, intensity and colour temperature.
    for (std::uint32_t f = 0; f <= 4; ++f)
        if (Pellin::safeBitvectorTest(functions, f))
            categories |= 1u << f;
    return categories;
}

void StaticSceneContextWidget::applyEnabling()
{
    const IcmyEditor* icmy = m_scenes.icmyEditor();
    // Without an ICMY editor no part counts as editable. The swatch and the colour card both hang
    // on ColourPart, so they are enabled and disabled together.
    const std::uint32_t editable = icmy ? icmy->editable() : 0;
    if (m_intensity)
        m_intensity->setEnabled((editable & IcmyEditor::IntensityPart) != 0);
    if (m_temperature)
        m_temperature->setEnabled((editable & IcmyEditor::TemperaturePart) != 0);
    if (m_swatch)
        m_swatch->setEnabled((editable & IcmyEditor::ColourPart) != 0);
    if (m_colour)
        m_colour->setEnabled((editable & IcmyEditor::ColourPart) != 0);
}

void StaticSceneContextWidget::applyVisibility()
{
    // The guarded pointer turns null when the live editor is destroyed; no category is then set,
    // and the four ICMY cards are hidden.
    const std::uint32_t categories = m_editor ? editableCategories(*m_editor) : 0;
    if (m_intensity)
        m_intensity->setVisible((categories & IntensityCategory) != 0);
    if (m_temperature)
        m_temperature->setVisible((categories & TemperatureCategory) != 0);
    // One of the three colour functions is enough. Categories 0x05, intensity and magenta, show
    // the intensity, swatch and colour cards and hide the temperature card.
    const bool colour = (categories & (CyanCategory | MagentaCategory | YellowCategory)) != 0;
    if (m_swatch)
        m_swatch->setVisible(colour);
    if (m_colour)
        m_colour->setVisible(colour);
    // The last two cards ignore the categories: each asks its own sub-editor, fetched afresh and
    // tested for null, whether the selection gives it something to edit.
    if (m_directColour) {
        const DirectColourEditor* direct = m_scenes.directColourEditor();
        m_directColour->setVisible(direct && direct->capable());
    }
    if (m_extended) {
        const ExtendedFunctionEditor* functions = m_scenes.extendedFunctionEditor();
        m_extended->setVisible(functions && functions->editableFunctions().any());
    }
}

void StaticSceneContextWidget::resetView()
{
    m_scrollArea->horizontalScrollBar()->setValue(0);
    if (m_swatch)
        m_swatch->scrollToTop();
}

void StaticSceneContextWidget::retranslate()
{
    // The tool bar shows the selector's actions, so their texts are renewed there.
    if (m_selector)
        m_selector->retranslate();
}
