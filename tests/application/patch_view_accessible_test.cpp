// The patch page as a reader of the screen hears it in the running
// application: the grid a table of the universe's channels, each cell named
// by its channel and the fixture patched there, selected as the grid marks
// it and focused where the cell cursor stands; the universe list a list of
// the project's universes, the one shown selected.

#include "application/patch_project.h"
#include "pellin_widgets/accessibility/grouping_list_view_accessible.h"
#include "pellin_widgets/elided_label.h"
#include "programming/timeline_builder.h"
#include "scheduling/scoped_default_locale.h"
#include "support/foreign_digits.h"
#include "text_utils/text_utils.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch/patch_view_accessible.h"
#include "widgets/patch/patch_view_selection_handler.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QSplitter>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>

namespace PatchViewAccessibleTestFile {

// A paint device that keeps the texts drawn on it, as the screen shows them.
class DrawnTexts : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Recorder : public QPaintEngine
    {
    public:
        Recorder()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
    };
    mutable Recorder m_engine;
};

class PatchPageHeard : public AppTest::PatchProject
{
protected:
    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        // As the program installs them at its start.
        QAccessible::installFactory(&PatchViewAccessible::create);
        QAccessible::installFactory(&GroupingListViewAccessible::create);
        PatchProject::SetUp();
        if (HasFatalFailure())
            return;
        Archive::Notifier notifier = Archive::getDb(open->db()).getNotifier();
        notifier.afterCommit = [this](int) { engine->onArchiveEdit(); };
        Archive::getDb(open->db()).setNotifier(notifier);
    }

    PatchWidget& page() const { return *engine->gui().selectionContext()->pages().patch; }
    PatchView& view() const { return *page().view(); }
    QWidget* grid() const { return view().viewport(); }
    QPoint cell(int channel) const
    {
        return view().grid().cellRect(channel).center() - view().scrollContext().scrollOffset;
    }
    void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    void showUniverse(std::uint32_t universe)
    {
        QWidget* panel = engine->gui().selectionContext();
        for (QWidget* parent = panel->parentWidget(); parent; panel = parent, parent = parent->parentWidget()) {
            if (auto* splitter = qobject_cast<QSplitter*>(parent)) {
                QList<int> sizes = splitter->sizes();
                const int index = splitter->indexOf(panel);
                if (index > 0 && sizes[index] < 400) {
                    sizes[index - 1] -= 400 - sizes[index];
                    sizes[index] = 400;
                    splitter->setSizes(sizes);
                }
                break;
            }
        }
        QCoreApplication::processEvents();
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page());
        engine->services().selectionManager().selectUniverse(universe, SelectionManager::ClearAndSelect);
        settle();
    }
};

TEST_F(PatchPageHeard, TheGridIsATableOfChannelsEachNamedByTheFixturePatchedOnIt)
{
    showUniverse(dmx);
    ASSERT_NE(createAndPatch(barKey(), 1, dmx, 4), nullptr);
    settle();
    const PatchModel::Patch* bar = engine->patchModel().entryAtChannel(4);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->channelCount, 12u);
    const int first = bar->startAddress;
    ASSERT_EQ(first, 3) << "patched from address 4";

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Channels of ") + page().universeLabel()->text());
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(table->childCount(), 512);
    const int columns = view().grid().columns;
    ASSERT_GE(columns, 1);
    EXPECT_EQ(cells->columnCount(), columns);
    EXPECT_EQ(cells->rowCount(), (512 + columns - 1) / columns);

    const QString barName = TextUtils::fixtureName(std::uint32_t(bar->fixtureId), true);
    ASSERT_FALSE(barName.isEmpty());
    const struct
    {
        int channel;
        QString name;
        QString description;
    } heard[] = {
        {0, QStringLiteral("Channel 1: free"), {}},
        {2, QStringLiteral("Channel 3: free"), {}},
        {3, QStringLiteral("Channel 4: ") + barName, QStringLiteral("Fixture channel 1 of 12")},
        {4, QStringLiteral("Channel 5: ") + barName, QStringLiteral("Fixture channel 2 of 12")},
        {14, QStringLiteral("Channel 15: ") + barName, QStringLiteral("Fixture channel 12 of 12")},
        {15, QStringLiteral("Channel 16: free"), {}},
        {511, QStringLiteral("Channel 512: free"), {}},
    };
    for (const auto& [channel, name, description] : heard) {
        QAccessibleInterface* at = cells->cellAt(channel / columns, channel % columns);
        ASSERT_NE(at, nullptr) << channel;
        EXPECT_EQ(at, table->child(channel)) << channel;
        EXPECT_EQ(at->role(), QAccessible::Cell);
        EXPECT_EQ(at->text(QAccessible::Name), name) << channel;
        EXPECT_EQ(at->text(QAccessible::Description), description) << channel;
        QAccessibleTableCellInterface* place = at->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), channel / columns);
        EXPECT_EQ(place->columnIndex(), channel % columns);
        EXPECT_EQ(place->table(), table);
    }
    // Where the reader points is the cell drawn there.
    const QPoint onBar = grid()->mapToGlobal(cell(6));
    EXPECT_EQ(table->childAt(onBar.x(), onBar.y()), table->child(6));

    // A click selects the fixture: every cell of it reads selected.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(6));
    settle();
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    for (int channel : {3, 10, 14})
        EXPECT_TRUE(table->child(channel)->state().selected) << channel;
    for (int channel : {2, 15})
        EXPECT_FALSE(table->child(channel)->state().selected) << channel;
    EXPECT_EQ(cells->selectedCellCount(), 12);

    // The cell cursor is the focus the reader hears.
    view().setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view().hasFocus());
    QTest::keyClick(&view(), Qt::Key_Home, Qt::ControlModifier);
    const int from = view().cellCursor().channel();
    ASSERT_GE(from, 0);
    QTest::keyClick(&view(), Qt::Key_Right);
    ASSERT_EQ(view().cellCursor().channel(), from + 1);
    EXPECT_EQ(table->focusChild(), table->child(from + 1));
    EXPECT_TRUE(table->child(from + 1)->state().focused);
    EXPECT_FALSE(table->child(from)->state().focused);

    // Undone, the channels read free again.
    stack().undo();
    settle();
    EXPECT_EQ(table->child(3)->text(QAccessible::Name), QStringLiteral("Channel 4: free"));
    EXPECT_EQ(cells->selectedCellCount(), 0);

    // The readers' cache may drop the interface while the grid lives: the
    // patch's changes then reach nothing of it, and a new one follows.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
    stack().redo();
    settle();
    table = QAccessible::queryAccessibleInterface(&view());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->child(3)->text(QAccessible::Name), QStringLiteral("Channel 4: ") + barName);
}

TEST_F(PatchPageHeard, TheUniverseListIsAListOfTheUniversesWithTheShownOneSelected)
{
    showUniverse(dmx);
    PatchUniverseListView& universes = *page().universeList();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&universes);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Universes"));
    const QAbstractItemModel& rows = *universes.model();
    ASSERT_GE(rows.rowCount(), 2);
    ASSERT_EQ(list->childCount(), rows.rowCount());
    int selected = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QAccessibleInterface* universe = list->child(row);
        const QString shown = rows.index(row, 0).data().toString();
        EXPECT_FALSE(shown.isEmpty()) << row;
        EXPECT_EQ(universe->text(QAccessible::Name), shown) << row;
        const bool isShown = rows.index(row, 0).data(PatchUniverseListView::UniverseIdRole).toUInt() == dmx;
        EXPECT_EQ(universe->state().selected, isShown) << row;
        selected += universe->state().selected ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    // The grid is heard as the channels of the universe its header names.
    const auto gridName = [&] { return QAccessible::queryAccessibleInterface(&view())->text(QAccessible::Name); };
    const QString dmxName = page().universeLabel()->text();
    ASSERT_FALSE(dmxName.isEmpty());
    EXPECT_EQ(gridName(), QStringLiteral("Channels of ") + dmxName);

    // Another universe chosen by the reader's press is the one the grid shows.
    int other = -1;
    for (int row = 0; row < rows.rowCount() && other < 0; ++row)
        if (rows.index(row, 0).data(PatchUniverseListView::UniverseIdRole).toUInt() == artNet)
            other = row;
    ASSERT_GE(other, 0);
    list->child(other)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(engine->patchModel().universeId(), std::int32_t(artNet));
    EXPECT_TRUE(list->child(other)->state().selected);
    EXPECT_NE(page().universeLabel()->text(), dmxName);
    EXPECT_EQ(gridName(), QStringLiteral("Channels of ") + page().universeLabel()->text());
}

// A fixture's address as the grid draws it beside its name, the count of
// the channels used above it and the cells as a reader hears them, in the locale's one script of digits (Persian
// under fa_IR): each locale set before the fixture is patched, as the
// program starts in it.
TEST_F(PatchPageHeard, TheGridsNumbersAreInTheLocalesDigits)
{
    // The British English texts the program ships, whose counts are written
    // as the locale writes numbers.
    QTranslator shipped;
    ASSERT_TRUE(shipped.load(QStringLiteral("lang.en_GB"), QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&shipped);
    showUniverse(dmx);
    int locales = 0;
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        const int address = 4 + 20 * locales++;
        ASSERT_NE(createAndPatch(barKey(), 1, dmx, std::uint32_t(address)), nullptr);
        settle();
        DrawnTexts drawn;
        grid()->render(&drawn);
        EXPECT_TRUE(drawn.texts().contains(QLocale().toString(address)))
            << "the address drawn: " << drawn.texts().join(QLatin1Char('|')).toStdString();
        // The count of the channels used above the grid.
        auto* usage = page().findChild<QLabel*>(QStringLiteral("patchUsageLabel"));
        ASSERT_NE(usage, nullptr);
        EXPECT_EQ(TestSupport::foreignDigits(usage->text()), "") << usage->text().toStdString();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view());
        ASSERT_NE(table, nullptr);
        for (const int channel : {0, address - 1, 511})
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
                const QString heard = table->child(channel)->text(kind);
                EXPECT_EQ(TestSupport::foreignDigits(heard.section(QStringLiteral(": "), 0, 0)), "")
                    << heard.toStdString();
            }
    }
    QCoreApplication::removeTranslator(&shipped);
}

} // namespace PatchViewAccessibleTestFile
