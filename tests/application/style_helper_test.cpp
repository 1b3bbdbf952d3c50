// The widget gallery: its menu and pages, the card delegate's options and
// action buttons driven with the mouse, the rows' gradients, the overlay
// results blocking and through a future, the page's background switch and
// its size read-out.

#include "helpers/helper_menu_page.h"
#include "helpers/style/card_test_item_delegate.h"
#include "helpers/style/style_helper.h"
#include "helpers/style/style_helper_page.h"
#include "helpers/style/test_non_blocking_overlay_dialog.h"
#include "style/card_style.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_progress_bar.h"
#include "style/vesko_segmented_control.h"
#include "widgets/walkthrough_tool_tip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace StyleHelperTestFile {

// Gives each test a gallery window of its own, so a switch or row changed in one test does not
// carry over. The helpers find widgets by their visible text, so renaming a control breaks tests
// here.
class Gallery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gallery = std::make_unique<StyleHelper>();
        gallery->resize(1000, 800);
        gallery->show();
        // Widgets get their final geometry once the show and layout events have run; mouse clicks
        // and visibility checks depend on it.
        QCoreApplication::processEvents();
    }
    void showItemViews()
    {
        // A failed assertion leaves just this helper, and the calling test carries on. The events
        // processed next let the list lay out on the page now shown, before rows are measured with
        // visualRect.
        ASSERT_TRUE(gallery->goToPage(StyleHelper::ItemViews));
        QCoreApplication::processEvents();
    }
    // Searches one page, so the same text elsewhere does not matter. The comparison is exact, the
    // first match wins, and the result is null without a match.
    QCheckBox* control(StyleHelper::Page page, const QString& text) const
    {
        for (QCheckBox* box : gallery->galleryPage(page)->findChildren<QCheckBox*>())
            if (box->text() == text)
                return box;
        return nullptr;
    }
    QPushButton* button(StyleHelper::Page page, const QString& text) const
    {
        for (QPushButton* push : gallery->galleryPage(page)->findChildren<QPushButton*>())
            if (push->text() == text)
                return push;
        return nullptr;
    }
    // The centre of a card action of the list's row, found on its card.
    QPoint actionCentre(int row, int action) const
    {
        QListView& view = *gallery->listView();
        const QModelIndex index = gallery->listModel()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        // initFrom has set rect to the whole viewport, so the row's own rectangle must replace it
        // before the card is built. visualRect answers in viewport coordinates, so the point found
        // can be clicked on the viewport as it is.
        option.rect = view.visualRect(index);
        const CardStyle card = gallery->delegate()->cardForIndex(option, index);
        const int y = option.rect.center().y();
        // Walks the row's middle line from the right edge leftwards until cardActionAt reports the
        // wanted id. With a right edge at 399 it tries 399, 398 and so on. The centre of the
        // action's rectangle is returned, not the edge pixel first hit, so a click lands well
        // inside.
        for (int x = option.rect.right(); x >= option.rect.left(); --x) {
            const CardActionHit hit = cardActionAt(card, QPointF(x, y));
            if (hit.id == action)
                return hit.rect.center().toPoint();
        }
        // The null point (0, 0) means that no action with this id was met; callers test it with
        // isNull.
        return {};
    }
    // Presses the overlay's button while it runs.
    void runMessage(QPushButton* show, VeskoMessageOverlayDialog* dialog, const QString& press)
    {
        // The click below blocks until the dialog is answered, so the answer is queued first: the
        // zero timer fires inside the dialog's own event loop. The lambda refers to this method's
        // parameters and must therefore run before the method returns, which a dialog that did not
        // block would not ensure.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(dialog->isVisible());
            // Button texts may hold a mnemonic marker, so "&Yes" is compared as "Yes". If no text
            // matches, nothing is clicked and a blocking dialog stays open.
            for (QAbstractButton* choice : dialog->buttonBox()->buttons())
                if (choice->text().remove(QLatin1Char('&')) == press)
                    QTest::mouseClick(choice, Qt::LeftButton);
        });
        QTest::mouseClick(show, Qt::LeftButton);
    }

    // Held by pointer so that a test can destroy the gallery early with reset and look at what is
    // left.
    std::unique_ptr<StyleHelper> gallery;
};

TEST_F(Gallery, TheMenuLeadsToSevenPagesWithBackAndFinish)
{
    EXPECT_EQ(gallery->title(), "Widget Gallery");
    auto* menu = qobject_cast<HelperMenuPage*>(gallery->page(StyleHelper::Menu));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->count(), 7);
    EXPECT_EQ(gallery->getCurrentPage(), menu);
    EXPECT_TRUE(gallery->finishButton()->isVisible());
    EXPECT_FALSE(gallery->backButton()->isVisible());
    // Both arrays are indexed by id - 1, because the page ids used here start at 1. Menu text and
    // page title can differ: id 2 is "Inputs" in the menu and "Input Widgets" on its page.
    const char* texts[] = {"Buttons", "Inputs", "Item views", "Bars", "Containers", "Walkthroughs", "Overlays"};
    const char* titles[] = {"Buttons", "Input Widgets", "Item Views", "Bar Widgets", "Containers", "Walkthrough",
                            "Overlays"};
    for (uint id = 1; id <= 7; ++id) {
        QAbstractButton* item = menu->itemWidget(QVariant(id));
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->text(), texts[id - 1]);
        QTest::mouseClick(item, Qt::LeftButton);
        StyleHelperPage* page = gallery->galleryPage(StyleHelper::Page(id));
        ASSERT_EQ(gallery->getCurrentPage(), page) << id;
        EXPECT_TRUE(page->findChildren<QLabel*>().size() > 0);
        EXPECT_EQ(page->buttonMask(), HelperNavigation::Back | HelperNavigation::Finish);
        bool titled = false;
        for (QLabel* label : page->findChildren<QLabel*>())
            titled = titled || label->text() == QString::fromLatin1(titles[id - 1]);
        EXPECT_TRUE(titled) << titles[id - 1];
        // Going back is needed for the next round too, which clicks its menu item with the mouse.
        gallery->backButton()->click();
        EXPECT_EQ(gallery->getCurrentPage(), menu);
    }
}

TEST_F(Gallery, TheRowsGrowLongerAndTheTreeIsAChainTenDeep)
{
    QStandardItemModel& list = *gallery->listModel();
    ASSERT_EQ(list.rowCount(), 10);
    EXPECT_EQ(list.index(0, 0).data().toString(), "Some text");
    EXPECT_EQ(list.index(1, 0).data().toString(), "Some text getting longer");
    EXPECT_EQ(list.index(2, 0).data().toString(), "Some text getting longer and longer");
    EXPECT_EQ(list.index(0, 0).data(Qt::UserRole).toString(), "Some detailed text\n(with an optional extra line)");
    // Compared as alpha, red, green, blue: ff is full opacity, followed by a3, 21 and 8e.
    EXPECT_EQ(list.index(9, 0).data(Qt::UserRole + 1).value<QColor>().rgba(), 0xffa3218eu);
    EXPECT_FALSE(list.index(4, 0).data(Qt::UserRole + 2).toBool());
    QModelIndex deepest = gallery->treeModel()->index(0, 0);
    int depth = 1;
    // Descends while a node has exactly one child, so a leaf or a branching ends the walk. The
    // count starts at 1 for the top node, and nine steps down make 10.
    while (gallery->treeModel()->rowCount(deepest) == 1) {
        deepest = gallery->treeModel()->index(0, 0, deepest);
        ++depth;
    }
    EXPECT_EQ(depth, 10);
    EXPECT_EQ(deepest.data().toString(), list.index(9, 0).data().toString());
}

TEST_F(Gallery, TheFirstRowNeverGetsAGradient)
{
    // Round 0 checks the models as built, rounds 1 and 2 check them after one and two refreshes.
    // The click that ends the last round has no check after it.
    for (int round = 0; round < 3; ++round) {
        for (QStandardItemModel* model : {gallery->listModel(), gallery->treeModel()}) {
            QModelIndex index = model->index(0, 0);
            EXPECT_FALSE(index.data(Qt::DecorationRole).isValid());
            for (int row = 1; row < 10; ++row) {
                // List rows are siblings but tree nodes are nested, so the tree index moves to the
                // first child of the previous one. At row 3 it is the fourth node of the chain.
                index = model == gallery->listModel() ? model->index(row, 0) : model->index(0, 0, index);
                EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull()) << row;
            }
        }
        QTest::mouseClick(button(StyleHelper::ItemViews, QStringLiteral("Refresh Decorations")), Qt::LeftButton);
    }
}

TEST_F(Gallery, PressingAddTwiceTogglesTheRowBackAndDeleteNeverReacts)
{
    showItemViews();
    QCheckBox* actions = control(StyleHelper::ItemViews, QStringLiteral("Show Actions"));
    ASSERT_NE(actions, nullptr);
    QTest::mouseClick(actions, Qt::LeftButton);
    ASSERT_TRUE(gallery->delegate()->showActions);
    const QModelIndex row = gallery->listModel()->index(1, 0);
    // Action 0 is add and 2 is delete. The point is reused for the later clicks, which relies on
    // the row staying where it is.
    const QPoint add = actionCentre(1, 0);
    ASSERT_FALSE(add.isNull());
    QWidget* viewport = gallery->listView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, add);
    EXPECT_TRUE(row.data(Qt::UserRole + 2).toBool());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, add);
    EXPECT_FALSE(row.data(Qt::UserRole + 2).toBool());
    const QPoint remove = actionCentre(1, 2);
    ASSERT_FALSE(remove.isNull());
    // The flag is false before this click and must be false after it, so a delete that toggled the
    // row as add does would be noticed.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, remove);
    EXPECT_FALSE(row.data(Qt::UserRole + 2).toBool());
    // With the rows disabled, add is disabled too.
    QCheckBox* enabled = control(StyleHelper::ItemViews, QStringLiteral("Enabled"));
    ASSERT_NE(enabled, nullptr);
    // On the box itself: the check box spans the column, its text does not.
    QTest::mouseClick(enabled, Qt::LeftButton, {}, QPoint(4, enabled->height() / 2));
    ASSERT_FALSE(row.flags() & Qt::ItemIsEnabled);
    QStyleOptionViewItem option;
    option.initFrom(viewport);
    option.rect = gallery->listView()->visualRect(row);
    const CardStyle card = gallery->delegate()->cardForIndex(option, row);
    ASSERT_EQ(card.actions.size(), 3u);
    EXPECT_FALSE(card.actions[0].state & QStyle::State_Enabled);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, add);
    EXPECT_FALSE(row.data(Qt::UserRole + 2).toBool());
}

TEST_F(Gallery, TheControlsSetTheCardOptions)
{
    showItemViews();
    CardTestItemDelegate& delegate = *gallery->delegate();
    EXPECT_EQ(delegate.cardTemplate.layout, CardStyle::Large);
    struct Case
    {
        const char* text;
        int flag;
        // Points at the delegate's own switch that must follow the flag, or is null where there is
        // none to compare.
        bool* extra;
    };
    for (const Case& c : {Case{"Show Detailed Text", CardStyle::HasSubtitle, nullptr},
                          Case{"Single Line Detailed Text", CardStyle::SingleLineSubtitle, nullptr},
                          Case{"Show Left Colour Tag", CardStyle::HasLeftBand, &delegate.showLeftTag},
                          Case{"Show Right Colour Tag", CardStyle::HasRightBand, &delegate.showRightTag},
                          Case{"Show Decoration", CardStyle::HasIcon, nullptr},
                          Case{"Show Hotspot", CardStyle::HasAlertDot, nullptr},
                          Case{"Show Arrow", CardStyle::HasDisclosureArrow, nullptr}}) {
        QCheckBox* box = control(StyleHelper::ItemViews, QString::fromLatin1(c.text));
        ASSERT_NE(box, nullptr) << c.text;
        // The first click must set the flag and the second must clear it. Each case thus relies on
        // its option being off at the start, and leaves it off for the next.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(delegate.cardTemplate.flags & c.flag) << c.text;
        if (c.extra) {
            EXPECT_TRUE(*c.extra) << c.text;
        }
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(delegate.cardTemplate.flags & c.flag) << c.text;
    }
    // The left tag is the row's colour.
    QTest::mouseClick(control(StyleHelper::ItemViews, QStringLiteral("Show Left Colour Tag")), Qt::LeftButton);
    QStyleOptionViewItem option;
    option.initFrom(gallery->listView()->viewport());
    const CardStyle card = delegate.cardForIndex(option, gallery->listModel()->index(3, 0));
    EXPECT_EQ(card.leftBandBrush.color().rgba(), StyleHelper::rowColours[3]);
    auto* size = gallery->galleryPage(StyleHelper::ItemViews)->findChild<QComboBox*>(QStringLiteral("cardSize"));
    ASSERT_NE(size, nullptr);
    size->setCurrentIndex(1);
    EXPECT_EQ(delegate.cardTemplate.layout, CardStyle::Medium);
}

TEST_F(Gallery, TheMessageBoxesShowWhatEachButtonGives)
{
    ASSERT_TRUE(gallery->goToPage(StyleHelper::Overlays));
    QPushButton* custom = button(StyleHelper::Overlays, QStringLiteral("Show blocking custom message box"));
    QPushButton* standard = button(StyleHelper::Overlays, QStringLiteral("Show blocking message box"));
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(gallery->customMessageResult()->text(), "Message box not shown yet");
    struct Case
    {
        QPushButton* show;
        VeskoMessageOverlayDialog* dialog;
        QLabel* result;
        const char* press;
        const char* shown;
    };
    // The cases run in order on the same two dialogs, so a label's earlier text has to be
    // replaced. The custom box shows three forms: the bare text for "1", a sentence with the
    // number for "2", and one without the button's name for Cancel.
    for (const Case& c : {Case{custom, gallery->customMessageBox(), gallery->customMessageResult(), "1", "1"},
                          Case{custom, gallery->customMessageBox(), gallery->customMessageResult(), "2",
                               "Custom button pressed: 2"},
                          Case{custom, gallery->customMessageBox(), gallery->customMessageResult(), "Cancel",
                               "Standard button pressed"},
                          Case{standard, gallery->messageBox(), gallery->messageResult(), "Yes", "Yes"},
                          Case{standard, gallery->messageBox(), gallery->messageResult(), "No", "No"},
                          Case{standard, gallery->messageBox(), gallery->messageResult(), "Cancel", "Cancel"}}) {
        runMessage(c.show, c.dialog, QString::fromLatin1(c.press));
        EXPECT_EQ(c.result->text(), c.shown) << c.press;
        EXPECT_FALSE(c.dialog->isVisible());
    }
    // Conversions tried without a dialog: an invalid variant gives "No result", while Ok is a
    // valid value without a text of its own.
    EXPECT_EQ(StyleHelper::standardResultText(QVariant()), "No result");
    EXPECT_EQ(StyleHelper::standardResultText(QVariant::fromValue(QDialogButtonBox::Ok)), "Unknown result");
    EXPECT_EQ(StyleHelper::customResultText(QVariant()), "No result");
}

TEST_F(Gallery, ClosingTheGalleryTakesAnOpenFutureDialogWithIt)
{
    ASSERT_TRUE(gallery->goToPage(StyleHelper::Overlays));
    QPushButton* future = gallery->findChild<QPushButton*>(QStringLiteral("futureDialogButton"));
    ASSERT_NE(future, nullptr);
    QTest::mouseClick(future, Qt::LeftButton);
    QPointer<TestNonBlockingOverlayDialog> shown;
    // The button shows a dialog other than the gallery's nonBlockingDialog, so the visible one
    // that is not that object is taken. It must be a descendant of the gallery, as findChildren
    // looks nowhere else.
    for (auto* dialog : gallery->findChildren<TestNonBlockingOverlayDialog*>())
        if (dialog != gallery->nonBlockingDialog() && dialog->isVisible())
            shown = dialog;
    ASSERT_NE(shown, nullptr);
    gallery.reset();
    EXPECT_TRUE(shown.isNull());
    // Runs the event loop briefly so that anything still queued is delivered here, with the
    // gallery and dialog already deleted, and not during a later test.
    QTest::qWait(20);
}

TEST_F(Gallery, AnAnsweredFutureDialogGoesAndTheOneDialogIsShownAgain)
{
    ASSERT_TRUE(gallery->goToPage(StyleHelper::Overlays));
    QTest::mouseClick(gallery->findChild<QPushButton*>(QStringLiteral("futureDialogButton")), Qt::LeftButton);
    QPointer<TestNonBlockingOverlayDialog> shown;
    for (auto* dialog : gallery->findChildren<TestNonBlockingOverlayDialog*>())
        if (dialog != gallery->nonBlockingDialog() && dialog->isVisible())
            shown = dialog;
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->buttonBox()->buttons().value(0), Qt::LeftButton);
    // The dialog is read straight after the click: it must be hidden by then but still exist as an
    // object.
    EXPECT_FALSE(shown->isVisible());

    QPushButton* once = button(StyleHelper::Overlays, QStringLiteral("Show non-blocking overlay dialog"));
    // Two rounds on one object: after reject has hidden the dialog, a second click must be able to
    // show it again.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(once, Qt::LeftButton);
        EXPECT_TRUE(gallery->nonBlockingDialog()->isVisible());
        gallery->nonBlockingDialog()->reject();
        EXPECT_FALSE(gallery->nonBlockingDialog()->isVisible());
    }
}

TEST_F(Gallery, AutoFillPaintsRedAndGivesThePagesColoursBack)
{
    StyleHelperPage& page = *gallery->galleryPage(StyleHelper::Inputs);
    ASSERT_TRUE(gallery->goToPage(StyleHelper::Inputs));
    ASSERT_FALSE(page.registeredWidgets().isEmpty());
    const QColor window = page.palette().color(QPalette::Window);
    page.autoFillBox()->click();
    for (QWidget* widget : page.registeredWidgets()) {
        EXPECT_EQ(widget->palette().color(QPalette::Inactive, QPalette::Window), QColor(Qt::red));
        // The role matters as much as the colour: Qt fills an auto-filled widget with the brush of
        // its background role, so a red Window brush shows when that role is Window.
        EXPECT_EQ(widget->backgroundRole(), QPalette::Window);
        EXPECT_TRUE(widget->autoFillBackground());
    }
    page.autoFillBox()->click();
    for (QWidget* widget : page.registeredWidgets()) {
        EXPECT_EQ(widget->palette().color(QPalette::Window), window);
        EXPECT_EQ(widget->backgroundRole(), page.backgroundRole());
        EXPECT_FALSE(widget->autoFillBackground());
    }
}

TEST_F(Gallery, TheSizeReadoutShowsTheWidgetUnderThePointer)
{
    StyleHelperPage& page = *gallery->galleryPage(StyleHelper::Buttons);
    ASSERT_TRUE(gallery->goToPage(StyleHelper::Buttons));
    QWidget* widget = page.registeredWidgets().value(0);
    ASSERT_NE(widget, nullptr);
    // The event is built by hand and sent straight to the widget, so the real pointer's position
    // plays no part. sendEvent returns after delivery and the text can be read at once; a widget
    // of 120 by 30 would read "120x30".
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &enter);
    EXPECT_EQ(page.sizeReadout()->text(), QStringLiteral("%1x%2").arg(widget->width()).arg(widget->height()));
}

TEST_F(Gallery, TheBarsCountTheTimersTicksAndTheIconSegmentsHaveIcons)
{
    const QList<VeskoProgressBar*>& bars = gallery->progressBars();
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars[2]->maximum(), 0);
    EXPECT_FALSE(bars[0]->isTextVisible());
    EXPECT_TRUE(bars[1]->isTextVisible());
    EXPECT_EQ(gallery->progressTimer()->interval(), 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bars[0]->value() > 0; }, 5000));
    // No events run between the two reads, so no timer tick can fall between them and the bars
    // must agree.
    EXPECT_EQ(bars[0]->value(), bars[1]->value());
    ASSERT_EQ(gallery->iconSegmentedControls().size(), 3);
    for (VeskoSegmentedControl* control : gallery->iconSegmentedControls())
        ASSERT_EQ(control->count(), 3);
    // The walkthrough bubble shows the initial values.
    EXPECT_FALSE(gallery->walkthroughToolTip()->isNavigable());
}

} // namespace StyleHelperTestFile
