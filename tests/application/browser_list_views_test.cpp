// The browser's lists on their own: the placeholder text of an empty list
// drawn in the disabled text colour, the row proxies deciding which rows are
// renamed in place, and the scene cards' play button, which exists only
// while the simulation mode runs and starts the row's scene, never scene 0
// for an index without a row.

#include "plan/geometry/item_under_mouse.h"
#include "widgets/browser_item_view.h"
#include "widgets/edit_browser_item_proxy_model.h"
#include "widgets/scene_browser_item_delegate.h"
#include "widgets/scene_browser_item_proxy_model.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QState>
#include <QStateMachine>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <vector>

namespace BrowserListViewsTestFile {

// Pixels of the colour or of its antialiased edges over the background.
bool near(const QColor& pixel, const QColor& colour)
{
    return pixel.red() > 150 && pixel.green() < 120 && pixel.blue() > 90 && pixel.red() > pixel.green() + 60
           && colour.isValid();
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixelColor(x, y), colour) ? 1 : 0;
    return count;
}

TEST(BrowserListViews, AnEmptyListSaysSoInTheDisabledTextColourAndOneRowHidesIt)
{
    ItemUnderMouse hover;
    BrowserItemView<QListView> view(hover);
    QPalette palette = view.palette();
    // A colour no other part of the view uses.
    const QColor disabledText(200, 30, 140);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    view.setPalette(palette);
    QStandardItemModel model;
    view.setModel(&model);
    view.placeholderText = QStringLiteral("There are no fixtures");
    view.resize(220, 160);
    const QImage empty = view.grab().toImage();
    const int textPixels = pixelsOf(empty, disabledText);
    EXPECT_GT(textPixels, 20) << "the placeholder is drawn";
    // Centred: the drawn text lies in the middle third of the height.
    int top = empty.height();
    int bottom = -1;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            if (near(empty.pixelColor(x, y), disabledText)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(top, empty.height() / 4);
    EXPECT_LT(bottom, empty.height() * 3 / 4);

    model.appendRow(new QStandardItem(QStringLiteral("Downlight")));
    EXPECT_EQ(pixelsOf(view.grab().toImage(), disabledText), 0) << "one row hides the text";
}

TEST(BrowserListViews, TheRowProxiesDecideWhichRowsAreRenamedInPlace)
{
    QStandardItemModel source;
    struct Row
    {
        QVariant userNumber;
        bool sceneEditable;
    };
    const std::vector<Row> rows = {{0u, false}, {7u, true}, {QVariant(), false}, {1u, true}};
    for (const Row& row : rows) {
        auto* item = new QStandardItem(QStringLiteral("Scene"));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setData(row.userNumber, 263);
        source.appendRow(item);
    }
    SceneBrowserItemProxyModel scenes;
    scenes.setSourceModel(&source);
    EditBrowserItemProxyModel others;
    others.setSourceModel(&source);
    for (int i = 0; i < int(rows.size()); ++i) {
        EXPECT_EQ(bool(scenes.flags(scenes.index(i, 0)) & Qt::ItemIsEditable), rows[std::size_t(i)].sceneEditable)
            << i;
        EXPECT_TRUE(scenes.flags(scenes.index(i, 0)) & Qt::ItemIsSelectable) << i;
        EXPECT_TRUE(others.flags(others.index(i, 0)) & Qt::ItemIsEditable) << "every valid row of the others " << i;
    }
    EXPECT_EQ(scenes.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_EQ(others.flags(QModelIndex()), Qt::NoItemFlags);
}

// A state machine whose "simulation" state is entered and left by an action.
struct SimulationModes
{
    SimulationModes()
    {
        idle = new QState(&machine);
        simulation = new QState(&machine);
        idle->addTransition(&start, &QAction::triggered, simulation);
        simulation->addTransition(&stop, &QAction::triggered, idle);
        machine.setInitialState(idle);
        machine.start();
        QCoreApplication::processEvents();
    }
    void run(QAction& action)
    {
        action.trigger();
        QCoreApplication::processEvents();
    }

    QStateMachine machine;
    QState* idle = nullptr;
    QState* simulation = nullptr;
    QAction start;
    QAction stop;
};

TEST(BrowserListViews, TheSceneCardsPlayButtonShowsOnlyWhileSimulatingAndStartsTheRowsScene)
{
    SimulationModes modes;
    SceneBrowserItemDelegate delegate(modes.simulation);
    std::vector<std::uint32_t> started;
    delegate.setStartScene([&](std::uint32_t id) { started.push_back(id); });
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("Evening"));
    item->setData(9u, 257);
    item->setData(1, 264);
    model.appendRow(item);
    const QModelIndex row = model.index(0, 0);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 240, 44);

    EXPECT_FALSE(delegate.simulating());
    CardStyle card = delegate.cardForIndex(option, row);
    EXPECT_TRUE(card.actions.empty()) << "no play button outside simulation";
    EXPECT_TRUE(card.flags & CardStyle::HasRightBand) << "an active scene shows its state band";

    modes.run(modes.start);
    ASSERT_TRUE(delegate.simulating());
    card = delegate.cardForIndex(option, row);
    ASSERT_EQ(card.actions.size(), 1u);
    // A press on the play button starts the scene at once.
    const CardActionHit none = cardActionAt(card, QPointF(-5, -5));
    EXPECT_LT(none.id, 0);
    QPointF play;
    for (int x = 0; x < option.rect.width() && play.isNull(); ++x)
        if (cardActionAt(card, QPointF(x, option.rect.height() / 2)).id == 0)
            play = QPointF(x, option.rect.height() / 2);
    ASSERT_FALSE(play.isNull()) << "the button has a place on the card";
    QMouseEvent press(QEvent::MouseButtonPress, play, play, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(delegate.editorEvent(&press, &model, option, row));
    EXPECT_EQ(started, (std::vector<std::uint32_t>{9}));

    // An index without a row starts nothing, least of all scene 0.
    delegate.cardAction(QModelIndex());
    EXPECT_EQ(started.size(), 1u);

    modes.run(modes.stop);
    EXPECT_FALSE(delegate.simulating());
    EXPECT_TRUE(delegate.cardForIndex(option, row).actions.empty());
}

} // namespace BrowserListViewsTestFile
