/*
 * Drives the animation by setting its time by hand, so the steps, the updates sent to the target
 * and the stop after hiding can be checked without waiting for a timer.
 */
#include "pellin_widgets/style/progress_style_animation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace StyleAnimationTestFile {

class CountingWidget : public QWidget
{
public:
    int updates = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::StyleAnimationUpdate)
            ++updates;
        return QWidget::event(event);
    }
};

TEST(StyleAnimationTest, ProgressStepsAndBouncingPosition)
{
    QObject target;
    ProgressStyleAnimation animation(60, &target);
    animation.setCurrentTime(1500);
    // 60 steps a second for 1.5 seconds give 90.
    EXPECT_EQ(animation.animationStep(), 90);
    EXPECT_EQ(animation.progressStep(100), 50);
    animation.setCurrentTime(1000);
    // A full second is step 59, not 60, and a width of zero gives position 0.
    EXPECT_EQ(animation.animationStep(), 59);
    EXPECT_EQ(animation.progressStep(0), 0);
}

TEST(StyleAnimationTest, TwoTimeStepsWithinOneStepSendOneUpdate)
{
    CountingWidget widget;
    widget.show();
    auto* animation = new ProgressStyleAnimation(60, &widget);
    animation->setCurrentTime(100);
    // A step lasts about 16.7 ms. The times 100 and 105 share one, while 120 lies 20 ms after 100
    // and must be in a later one.
    animation->setCurrentTime(105);
    EXPECT_EQ(widget.updates, 1);
    animation->setCurrentTime(120);
    EXPECT_EQ(widget.updates, 2);
}

TEST(StyleAnimationTest, HidingTheTargetStopsTheAnimation)
{
    CountingWidget widget;
    widget.show();
    auto* animation = new ProgressStyleAnimation(60, &widget);
    animation->start();
    ASSERT_EQ(animation->state(), QAbstractAnimation::Running);
    widget.hide();
    // QWidget accepts the update event only while visible, so it is the next step after hiding
    // that stops the animation.
    animation->setCurrentTime(500);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
}

} // namespace StyleAnimationTestFile
