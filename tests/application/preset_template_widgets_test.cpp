// The preset-template chooser and editor over the real preset library of a
// project activated by the real engine, with a scripted preset-template
// editor: the parameter grid of Speed, Colour and Intensity (the colour's
// editor on a row of its own over both columns), a template chosen in the
// chooser applied through the editor, a template change made elsewhere (an
// undo) moving the chooser without applying it back, a change of values only
// keeping every editor, an unknown name id giving an empty label; the
// pop-up's segments following timeline mode and the project's scenes and
// clips, a press outside closing it without replaying the press, and a
// language change clearing every tag check.

#include "application/activated_project.h"
#include "commands/operations/scene_operations.h"
#include "editors/vesko_preset_library.h"
#include "operations/space_operations.h"
#include "plan/geometry/space_meta_data.h"
#include "programming/presets/preset_library_model.h"
#include "programming/presets/preset_tag_model.h"
#include "style/vesko_segmented_control.h"
#include "widgets/scene/abstract_property_editor.h"
#include "widgets/scene/preset_template_editor_widget.h"
#include "widgets/scene/preset_template_library_popup.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPolygonF>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace PresetTemplateWidgetsTestFile {

using PresetTemplates::PresetTemplateId;
using PresetTemplates::PropertyKind;

// Applies a template by taking it as its own, as the element editor does;
// `change` stands for a change made elsewhere (an undo, another selection).
class ScriptedEditor : public PresetTemplates::AbstractEditor
{
public:
    // Every request is recorded before it is taken up, so applied lists the calls in order and
    // keeps a NoTemplate request too, which is recorded but leaves the current template alone.
    // change() goes past this record, which lets a test tell a template the chooser applied from
    // one set elsewhere.
    void setPresetTemplateId(PresetTemplateId id) override
    {
        applied.push_back(id);
        if (id != NoTemplate)
            setCurrentPresetTemplateId(id);
    }
    void change(PresetTemplateId id) { setCurrentPresetTemplateId(id); }
    QVariant value(const PresetTemplates::PropertyKey&) const override { return {}; }
    bool setValue(const PresetTemplates::PropertyKey&, const QVariant&) override { return false; }
    std::vector<PresetTemplates::Property> properties() const override { return descriptions; }
    void randomise() override {}
    void resetToDefaults() override {}

    // What properties() hands out. Assigning it tells nobody, so a test fills it first and then
    // calls change(), and the widgets read it in answer to the new template.
    std::vector<PresetTemplates::Property> descriptions;
    std::vector<PresetTemplateId> applied;
};

// An editor of a parameter: large for colours, temperatures and intensities.
class CountingEditor : public QWidget, public AbstractPropertyEditor
{
public:
    // The property is a variant: its kind becomes the editor's id, while m_kind keeps the index of
    // the variant's alternative, which is a different number from PropertyKind.
    CountingEditor(PresetTemplates::AbstractEditor& editor, const PresetTemplates::Property& property)
        : AbstractPropertyEditor(&editor, std::uint16_t(PresetTemplates::kindOf(property)))
        , m_kind(int(property.index()))
    {
    }
    QWidget* widget() override { return this; }
    // The numbers are positions of alternatives within PresetTemplates::Property, so reordering
    // that variant changes which editors get their caption above and with it the grid rows the
    // tests expect.
    int placement() const override { return m_kind == 1 || m_kind == 2 || m_kind == 5 ? CaptionAbove : SideBySide; }
    void refresh() override { ++refreshes; }
    // Starts at 0 with each new editor, so a count of 1 after a signal also shows that the editor
    // was not replaced.
    int refreshes = 0;

private:
    int m_kind;
};

// Passed to the widget as its editor factory. Whatever it returns is a CountingEditor, which the
// static_cast in the values test relies on.
std::unique_ptr<AbstractPropertyEditor> makeEditor(PresetTemplates::AbstractEditor& editor,
                                                   const PresetTemplates::Property& property)
{
    return std::make_unique<CountingEditor>(editor, property);
}

struct Cell
{
    // These defaults stand for a widget that is not in the grid: row -1 with no span equals no
    // real cell, so a comparison with an expected cell fails cleanly.
    int row = -1, column = -1, rows = 0, columns = 0;
    bool operator==(const Cell&) const = default;
};

Cell cellOf(QGridLayout* grid, QWidget* widget)
{
    Cell cell;
    // indexOf() gives -1 for a widget the layout does not hold; the check then leaves the cell at
    // its defaults.
    const int index = grid->indexOf(widget);
    if (index >= 0)
        grid->getItemPosition(index, &cell.row, &cell.column, &cell.rows, &cell.columns);
    return cell;
}

// Captions stand in column 0 in both placements. The result is null for an empty cell and also
// where column 0 holds something other than a label, such as an editor that spans both columns.
QLabel* labelAt(QGridLayout* grid, int row)
{
    QLayoutItem* item = grid->itemAtPosition(row, 0);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

class PresetTemplateWidgets : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it has to be
        // asked for here before library() reaches through the engine.
        if (HasFatalFailure())
            return;
        // The widget is given the addresses of the library and the spaces and works on the editor
        // member, so all three have to outlive it.
        widget = std::make_unique<PresetTemplateEditorWidget>(
            PresetTemplateEditorWidget::Sources{&library(), &spaces, &makeEditor}, editor);
    }
    void TearDown() override
    {
        // The widget goes before the base class takes the project down, because it was built on
        // the preset library that the engine holds.
        widget.reset();
        ActivatedProject::TearDown();
    }

    VeskoPresetLibrary& library() { return engine->presetLibrary(); }
    // Positions count from 0 over the library's entries, and at() throws for one past the end.
    PresetTemplateId builtIn(int position) { return library().entries().at(std::size_t(position)).id; }
    PresetTemplateLibraryWidget& chooser() { return *widget->libraryWidget(); }
    PresetTemplateLibraryWidget::Popup& popup() { return *chooser().popup(); }
    QGridLayout* grid() { return widget->propertyEditor()->grid(); }
    // The page numbers behind the segments, from first to last. An item without a number would
    // read as 0, since toInt() falls back to that.
    std::vector<int> segmentPages()
    {
        std::vector<int> pages;
        for (int index = 0; index < popup().segments()->count(); ++index)
            pages.push_back(popup().segments()->segmentData(index).toInt());
        return pages;
    }

    SpaceMetaData spaces;
    ScriptedEditor editor;
    // Declared after spaces and editor so that it is destroyed before them even if TearDown() has
    // not released it.
    std::unique_ptr<PresetTemplateEditorWidget> widget;
};

TEST_F(PresetTemplateWidgets, SpeedColourAndIntensityLayOutAsTheGrid)
{
    editor.descriptions = {PresetTemplates::FloatingPointProperty{PropertyKind::Speed, 0, 10, 0.1, 1},
                           PresetTemplates::ColourProperty{PropertyKind::Colour, false},
                           PresetTemplates::IntensityProperty{PropertyKind::Intensity}};
    editor.change(builtIn(3));
    const auto& editors = widget->propertyEditor()->editors();
    ASSERT_EQ(editors.size(), 3u);
    QWidget* speed = editors.at(std::uint16_t(PropertyKind::Speed))->widget();
    QWidget* colour = editors.at(std::uint16_t(PropertyKind::Colour))->widget();
    QWidget* intensity = editors.at(std::uint16_t(PropertyKind::Intensity))->widget();
    // Cells read row, column, rows, columns. Speed sits beside its caption and uses row 0 alone;
    // Colour and Intensity have the caption above and use two rows each, so captions fall on rows
    // 1 and 3 and editors on rows 2 and 4.
    EXPECT_EQ(cellOf(grid(), speed), (Cell{0, 1, 1, 1}));
    EXPECT_EQ(cellOf(grid(), colour), (Cell{2, 0, 1, 2}));
    EXPECT_EQ(cellOf(grid(), intensity), (Cell{4, 0, 1, 2}));
    struct Row
    {
        int row;
        const char* text;
        Cell cell;
        Qt::Alignment alignment;
    };
    const Row rows[] = {{0, "Speed", {0, 0, 1, 1}, Qt::AlignRight | Qt::AlignVCenter},
                        {1, "Colour", {1, 0, 1, 2}, Qt::AlignLeft | Qt::AlignVCenter},
                        {3, "Intensity", {3, 0, 1, 2}, Qt::AlignLeft | Qt::AlignVCenter}};
    for (const Row& row : rows) {
        QLabel* label = labelAt(grid(), row.row);
        ASSERT_NE(label, nullptr) << row.text;
        EXPECT_EQ(label->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(cellOf(grid(), label), row.cell) << row.text;
        EXPECT_EQ(label->alignment(), row.alignment) << row.text;
    }
    // Spare width goes to the editors' column, while the captions keep their natural width.
    EXPECT_EQ(grid()->columnStretch(0), 0);
    EXPECT_EQ(grid()->columnStretch(1), 1);
}

TEST_F(PresetTemplateWidgets, AChosenTemplateIsAppliedAndAChangeElsewhereOnlyMovesTheChooser)
{
    chooser().setTimelineMode(false);
    // Not the first row, which the chooser starts on.
    const PresetTemplateId first = builtIn(5);
    const PresetTemplateId second = builtIn(6);
    const int row = chooser().findData(int(first), PresetTemplates::LibraryModel::IdRole);
    ASSERT_GE(row, 0);
    // Setting the row that is already current signals no change, so nothing would be applied and
    // the test would prove nothing.
    ASSERT_NE(chooser().currentIndex(), row);
    chooser().setCurrentIndex(row);
    // Exactly one entry: taking the template up reports it back to the chooser, and that report
    // must not apply it a second time.
    ASSERT_EQ(editor.applied, (std::vector<PresetTemplateId>{first}));
    EXPECT_EQ(editor.presetTemplateId(), first);

    // An undo puts the elements back on the second template.
    editor.change(second);
    EXPECT_EQ(chooser().currentPresetTemplateId(), second);
    // change() adds nothing to applied itself, so a second entry could only come from the chooser.
    EXPECT_EQ(editor.applied.size(), 1u) << "nothing applied back";
}

TEST_F(PresetTemplateWidgets, AChangeOfValuesOnlyKeepsEveryEditor)
{
    editor.descriptions = {PresetTemplates::BooleanProperty{PropertyKind::ReflectHorizontally},
                           PresetTemplates::IntensityProperty{PropertyKind::Intensity}};
    editor.change(builtIn(2));
    std::vector<QWidget*> before;
    for (const auto& [id, shown] : widget->propertyEditor()->editors())
        before.push_back(shown->widget());
    ASSERT_EQ(before.size(), 2u);
    // Only the values signal is sent; the template and the descriptions stay as they are.
    emit editor.propertyValuesChanged();
    std::vector<QWidget*> after;
    for (const auto& [id, shown] : widget->propertyEditor()->editors()) {
        after.push_back(shown->widget());
        EXPECT_EQ(static_cast<CountingEditor*>(shown)->refreshes, 1);
    }
    // Comparing the widget pointers shows that the same objects are still in place.
    EXPECT_EQ(after, before);
    // Two captions and two editors; a higher count would mean that old items were left in the
    // grid.
    EXPECT_EQ(grid()->count(), 4);
}

TEST_F(PresetTemplateWidgets, AnUnknownNameIdShowsAnEmptyLabel)
{
    // A number cast straight to the enum. Its row must still exist, with an empty caption, so that
    // Width stays on row 1.
    editor.descriptions = {PresetTemplates::BooleanProperty{PropertyKind(22)},
                           PresetTemplates::BooleanProperty{PropertyKind::Width}};
    editor.change(builtIn(4));
    ASSERT_NE(labelAt(grid(), 0), nullptr);
    EXPECT_TRUE(labelAt(grid(), 0)->text().isEmpty());
    EXPECT_EQ(labelAt(grid(), 1)->text(), QStringLiteral("Width"));
}

TEST_F(PresetTemplateWidgets, TheScenesSegmentShowsOnlyInTimelineModeWithFittingScenes)
{
    std::uint32_t hall = 0;
    edit([&] {
        hall = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 100, 100)), 0xFFFFFFFFu);
        SpaceLocation at;
        at.spaceId = hall;
        VeskoOperations::createStaticKindScene(at, 0);
    });
    QCoreApplication::processEvents();
    chooser().setSpaceId(int(hall));
    chooser().setTimelineMode(false);
    // The hall already has its scene here, so the segment is absent because of the mode and not
    // for want of scenes.
    EXPECT_EQ(segmentPages(), (std::vector<int>{0})) << "no scenes segment, no media segment";
    EXPECT_FALSE(popup().segmentAction()->isVisible()) << "one segment: no control";

    chooser().setTimelineMode(true);
    EXPECT_EQ(segmentPages(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(popup().segmentAction()->isVisible());
    EXPECT_EQ(popup().segments()->segments().at(1).text, QStringLiteral("Scenes"));

    // Leaving timeline mode removes the segment of the page being shown, so the pop-up has to fall
    // back to the presets page.
    popup().setPage(PresetTemplateLibraryWidget::Popup::ScenesPage);
    chooser().setTimelineMode(false);
    EXPECT_EQ(popup().page(), int(PresetTemplateLibraryWidget::Popup::PresetsPage));
    EXPECT_EQ(segmentPages(), (std::vector<int>{0}));
}

TEST_F(PresetTemplateWidgets, APressOutsideClosesThePopupWithoutReplayingIt)
{
    chooser().setTimelineMode(false);
    chooser().selectPresetTemplate(builtIn(0));
    chooser().showPopup();
    ASSERT_TRUE(popup().isVisible());
    EXPECT_TRUE(popup().presetsView()->currentIndex().isValid()) << "the current template is selected";
    // Negative local coordinates lie above and to the left of the pop-up.
    const QPoint outside(-20, -20);
    QMouseEvent press(QEvent::MouseButtonPress, outside, popup().mapToGlobal(outside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&popup(), &press);
    EXPECT_FALSE(popup().isVisible());
    // Without this attribute Qt may replay the closing press to the widget underneath; over the
    // chooser that could open the pop-up again.
    EXPECT_TRUE(popup().testAttribute(Qt::WA_NoMouseReplay));
}

TEST_F(PresetTemplateWidgets, ReturnOnAListTakesItsCurrentRow)
{
    chooser().setTimelineMode(false);
    chooser().selectPresetTemplate(builtIn(0));
    // Drops whatever the selection above may have recorded, so that the list holds only what
    // Return causes.
    editor.applied.clear();
    chooser().showPopup();
    ASSERT_TRUE(popup().isVisible());
    auto* view = popup().presetsView();
    // Row 2 of the view's own model, which need not match the library's order; the expected id is
    // therefore read from this row and not from builtIn(2).
    const QModelIndex third = view->model()->index(2, 0);
    view->setCurrentIndex(third);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(popup().isVisible());
    const auto id = PresetTemplateId(third.data(PresetTemplates::LibraryModel::IdRole).toUInt());
    EXPECT_EQ(chooser().currentPresetTemplateId(), id);
    EXPECT_EQ(editor.applied, (std::vector<PresetTemplateId>{id}));
}

TEST_F(PresetTemplateWidgets, ALanguageChangeClearsEveryTagCheck)
{
    PresetTemplates::TagModel* tags = popup().tagModel();
    // Rows 0 and 1 are both checked below, so at least two tags are needed.
    ASSERT_GT(tags->rowCount(), 1);
    tags->setData(tags->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    tags->setData(tags->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(tags->anyChecked());
    popup().setPage(PresetTemplateLibraryWidget::Popup::FilterPage);
    // The count is the number of rows the proxy lets through with both tags checked; 7 rows would
    // read "7 result(s)".
    EXPECT_EQ(popup().statusLabel()->text(),
              QStringLiteral("%1 result(s)").arg(popup().presetsProxy()->rowCount()));
    // No translator is installed, so the event alone has to clear the checks.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&popup(), &change);
    EXPECT_FALSE(tags->anyChecked());
}

TEST_F(PresetTemplateWidgets, AnIdTheChooserHidesSelectsTheDefaultTemplate)
{
    chooser().setTimelineMode(false);
    // An id the chooser does not list; the expected fallback is looked up through the library's
    // default uuid, so no position is assumed.
    chooser().selectPresetTemplate(0xFFFE);
    EXPECT_EQ(chooser().currentPresetTemplateId(), library().findTypeByUuid(library().defaultTemplateUuid()));
}

} // namespace PresetTemplateWidgetsTestFile
