/*
 * Drives a checkable button that shows and hides the widgets added to it, with real mouse clicks
 * on a shown window. Added widgets follow the checked state until they are removed or destroyed,
 * and the button's own list must stay correct through both. The other tests compare the size hint
 * with the font's metrics and destroy the button while it still lists a child.
 */
#include "pellin_widgets/progressive_disclosure_button.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

TEST(ProgressiveDisclosureButton, ShowsAndHidesItsWidgets)
{
    QWidget window;
    // Declared after the window, so it is destroyed first and leaves its parent; the window would
    // otherwise delete a stack object.
    ProgressiveDisclosureButton button(&window);
    button.setText(QStringLiteral("More"));
    auto* first = new QWidget(&window);
    auto* second = new QWidget(&window);
    window.show();
    EXPECT_TRUE(first->isVisible());

    // Unchecked: added widgets hide at once.
    button.addWidget(first);
    button.addWidget(second);
    button.addWidget(first);
    EXPECT_EQ(button.widgets().size(), 2u);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    button.resize(button.sizeHint());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());

    // Removed: shown again and no longer follows.
    button.removeWidget(second);
    EXPECT_TRUE(second->isVisible());
    // Checked, then unchecked again: a widget still followed would end hidden.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(second->isVisible());

    // Destroyed: dropped without further effect.
    delete first;
    EXPECT_TRUE(button.widgets().empty());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
}

TEST(ProgressiveDisclosureButton, SizeHintIsTheIndicatorTheSpacingAndTheText)
{
    ProgressiveDisclosureButton button;
    button.setText(QStringLiteral("Advanced"));
    const QFontMetrics metrics(button.font());
    const int h = metrics.height();
    EXPECT_EQ(button.sizeHint(), QSize(h + metrics.horizontalAdvance("Advanced") + 2, h));
    EXPECT_EQ(button.minimumSizeHint(), button.sizeHint());
    EXPECT_TRUE(button.isCheckable());
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), button.palette().color(QPalette::WindowText));
}

TEST(ProgressiveDisclosureButton, ChildWidgetsDestroyedWithTheButtonAreHarmless)
{
    auto button = std::make_unique<ProgressiveDisclosureButton>();
    auto* child = new QWidget(button.get());
    button->addWidget(child);
    // The button's own members are gone before QWidget's destructor deletes the child, so the
    // child's end must not reach the list.
    button.reset();
    SUCCEED();
}
