// The shown main window at 1024 x 768 with a scene open in its editor, on
// the project of static_scene_project.h, worked with F6: every pane's stop
// the key reaches is whole in view, its focus mark with it (nothing of it
// past the window's edge, nor hidden by the scroll area or pane that holds
// it), and the key goes round all of them.

#include "application/scene_editor_window.h"
#include "application/static_scene_project.h"

#include <QApplication>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace SceneEditorPaneStopsTestFile {

class SceneEditorPaneStops : public AppTest::SceneEditorWindow<AppTest::StaticSceneProject>
{
protected:
    static std::string nameOf(const QWidget* widget)
    {
        if (!widget)
            return "(nothing)";
        std::string name = widget->objectName().toStdString();
        if (name.empty())
            name = widget->metaObject()->className();
        const QWidget* holder = widget->parentWidget();
        return holder ? name + " in " + holder->objectName().toStdString() : name;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    // The part of the stop the window shows: the stop's rectangle (where
    // its mark is drawn) less what the window's edge and every widget
    // holding it cut off.
    static QRect shownPart(const QWidget& stop)
    {
        QRect shown(stop.mapTo(stop.window(), QPoint(0, 0)), stop.size());
        for (const QWidget* holder = stop.parentWidget(); holder; holder = holder->parentWidget())
            shown &= QRect(holder->mapTo(stop.window(), QPoint(0, 0)), holder->size());
        return shown;
    }
    // The stop, or the first widget holding it, shown lower than its own
    // least height; empty when none is.
    static std::string squeezed(const QWidget& stop)
    {
        for (const QWidget* part = &stop; part && !part->isWindow(); part = part->parentWidget()) {
            const int least = part->minimumSizeHint().height();
            if (least > 0 && part->height() < least)
                return nameOf(part) + " " + std::to_string(part->height()) + " high, at least "
                       + std::to_string(least);
        }
        return {};
    }
};

TEST_F(SceneEditorPaneStops, EveryF6StopIsWholeInTheWindowAt1024By768)
{
    engine->gui().resize(1024, 768);
    settle();
    openScene();
    selectOnly(washes);
    engine->gui().setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_EQ(engine->gui().size(), QSize(1024, 768));
    std::vector<const QWidget*> seen;
    for (int i = 0; i < 16; ++i) {
        press(Qt::Key_F6);
        const QWidget* stop = QApplication::focusWidget();
        ASSERT_NE(stop, nullptr) << "F6 " << i;
        if (std::find(seen.begin(), seen.end(), stop) != seen.end())
            break;
        seen.push_back(stop);
        const QRect whole(stop->mapTo(stop->window(), QPoint(0, 0)), stop->size());
        EXPECT_TRUE(stop->window() == &engine->gui()) << nameOf(stop);
        EXPECT_EQ(shownPart(*stop), whole)
            << "F6 " << i << ": " << nameOf(stop) << " at " << whole.x() << ", " << whole.y() << " " << whole.width()
            << " x " << whole.height() << ", shown " << shownPart(*stop).width() << " x "
            << shownPart(*stop).height();
        // Nor anything holding it squeezed below its least height: what is
        // below that is drawn outside the holder (the cards and tools below
        // the plan were, with the last tool's button half hidden).
        EXPECT_EQ(squeezed(*stop), std::string()) << "F6 " << i << ": " << nameOf(stop);
    }
    EXPECT_GE(seen.size(), 4u);
}

// F6 goes from pane to pane only, each pane's first control whatever was
// focused there before: the key once came back to the tool bar's menu
// button and to the panel's header icon where the focus had last been,
// stops from which Tab left the pane.
TEST_F(SceneEditorPaneStops, F6ReachesEachPanesFirstControlWhereverTheFocusLastWasInIt)
{
    engine->gui().resize(1024, 768);
    settle();
    openScene();
    selectOnly(washes);
    engine->gui().setFocus(Qt::OtherFocusReason);
    settle();
    const auto round = [this] {
        std::vector<const QWidget*> stops;
        for (int i = 0; i < 16; ++i) {
            press(Qt::Key_F6);
            const QWidget* stop = QApplication::focusWidget();
            if (!stop || std::find(stops.begin(), stops.end(), stop) != stops.end())
                break;
            stops.push_back(stop);
        }
        return stops;
    };
    const std::vector<const QWidget*> first = round();
    ASSERT_GE(first.size(), 4u);
    // In each pane a Tab on, off its first control, then F6 away.
    for (std::size_t i = 0; i < first.size(); ++i) {
        const_cast<QWidget*>(first[i])->setFocus(Qt::TabFocusReason);
        settle();
        press(Qt::Key_Tab);
    }
    engine->gui().setFocus(Qt::OtherFocusReason);
    settle();
    const std::vector<const QWidget*> again = round();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again[i], first[i]) << "F6 " << i << ": " << nameOf(again[i]) << ", first time " << nameOf(first[i]);
    // Shift+F6 back through the same stops.
    for (std::size_t i = first.size() - 1; i > 0; --i) {
        press(Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), first[i])
            << "Shift+F6 to " << nameOf(first[i]) << ", at " << nameOf(QApplication::focusWidget());
    }
}

} // namespace SceneEditorPaneStopsTestFile
