// What a reader of the screen is told of the focus as a helper opens and
// closes, in the running application (the real engine, main window and
// shell with a new project): each helper of the main menu, Configure Outputs
// and Configure Schedule among them, opened from its entry and cancelled.
// Every focus a widget takes lands on a control shown at that moment, never
// on a field of a page still being built, nor on the helper's controls as it
// hides (Qt tells the readers of the screen of each focus a widget takes:
// offscreen no reader listens, so the widgets' focus is what is counted).
// The helper opens with the focus on one of its shown controls.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/helper_window_project.h"
#include "application/modal_helper_run.h"
#include "helpers/help_center.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "pellin_widgets/app/pellin_app.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FocusEventsInHelpersInProgramTestFile {

std::string describe(const QObject* object)
{
    std::string text = object->metaObject()->className();
    text += " '" + object->objectName().toStdString() + "'";
    if (const auto* widget = qobject_cast<const QWidget*>(object); widget && widget->parentWidget())
        text += std::string(" in ") + widget->parentWidget()->metaObject()->className();
    return text;
}

// Every widget that takes the focus while it is hidden.
class HiddenFocusRecorder : public QObject
{
public:
    HiddenFocusRecorder() { qApp->installEventFilter(this); }
    ~HiddenFocusRecorder() override { qApp->removeEventFilter(this); }
    HiddenFocusRecorder(const HiddenFocusRecorder&) = delete;
    HiddenFocusRecorder& operator=(const HiddenFocusRecorder&) = delete;

    std::vector<std::string> hiddenFocus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (const auto* widget = qobject_cast<const QWidget*>(watched); widget && !widget->isVisible())
                hiddenFocus.push_back(describe(widget));
        return false;
    }
};

class FocusEventsInHelpersInProgram : public AppTest::ActiveHelperWindowProject
{
};

TEST_F(FocusEventsInHelpersInProgram, AHelperOpeningAndClosingGivesTheFocusOnlyToShownControls)
{
    HelperLaunchActions& launch = engine->helperLaunchActions();
    const std::vector<QAction*> entries{launch.action(HelperLaunchActions::ConfigureOutputs),
                                        launch.action(HelperLaunchActions::ConfigureSchedule),
                                        launch.action(HelperLaunchActions::ConfigureFixtureModels),
                                        launch.action(HelperLaunchActions::EditProjectProperties),
                                        launch.action(HelperLaunchActions::ConfigureIntegrations),
                                        PellinApp::preferencesAction,
                                        engine->helpCenter().action(),
                                        PellinApp::aboutAction};
    for (QAction* entry : entries) {
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        const std::string name = entry->text().remove(QLatin1Char('&')).toStdString();
        HiddenFocusRecorder recorder;
        bool focused = false;
        AppTest::runModalHelper<HelperWidget>(*entry, [&](HelperWidget& helper) {
            QCoreApplication::processEvents();
            const QWidget* focus = QApplication::focusWidget();
            focused = focus && helper.isAncestorOf(focus) && focus->isVisible();
        });
        EXPECT_TRUE(focused) << name << ": the helper opened without the focus on a shown control";
        EXPECT_EQ(recorder.hiddenFocus, std::vector<std::string>()) << name;
    }
}

} // namespace FocusEventsInHelpersInProgramTestFile
