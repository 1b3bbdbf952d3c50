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

} // namespace SceneEditorPaneStopsTestFile
