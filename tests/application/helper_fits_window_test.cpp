// A helper is whole in the window the program opens with on a first start
// (1024 x 768): its card, its pages and its buttons inside the window, at
// each page Next leads to, and still whole in a larger window.

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "helpers/helper_widget.h"
#include "helpers/new_project/new_project_helper.h"
#include "models/discovered_devices_model.h"
#include "pellin_widgets/shell_test_app.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HelperFitsWindowTestFile {

// Every shown widget of the helper that reaches past the window, by class
// and object name.
std::vector<std::string> outside(const HelperWidget& helper, const QWidget& window)
{
    std::vector<std::string> found;
    const QRect room = window.rect();
    for (const QWidget* widget : helper.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->isWindow())
            continue;
        const QRect placed(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        if (!room.contains(placed))
            found.push_back(std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString()
                            + "' at " + std::to_string(placed.x()) + "," + std::to_string(placed.y()) + " "
                            + std::to_string(placed.width()) + "x" + std::to_string(placed.height()));
    }
    return found;
}

class HelperFitsWindow : public ::testing::TestWithParam<QSize>
{
protected:
    void SetUp() override
    {
        // The library the program ships with, as a user meets it.
        fixture.options.systemLibraryFolder.clear();
        engine = &fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(GetParam());
        engine->gui().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
};

TEST_P(HelperFitsWindow, TheNewProjectHelperIsWholeOnEveryPage)
{
    // Made as File > New makes it.
    NewProjectHelper helper(VeskoLifeCycle::newProjectHelperServices(*engine), ShellTest::app().dialogs());
    helper.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(helper.parentWidget(), &engine->gui());
    int pages = 0;
    for (;;) {
        QCoreApplication::processEvents();
        ++pages;
        EXPECT_EQ(outside(helper, engine->gui()), std::vector<std::string>()) << "page " << pages;
        for (const QPushButton* button : {helper.cancelButton(), helper.finishButton()})
            EXPECT_TRUE(button->isVisibleTo(&engine->gui())) << button->objectName().toStdString();
        if (!helper.nextButton()->isVisibleTo(&engine->gui()) || !helper.nextButton()->isEnabled() || pages > 12)
            break;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    }
    EXPECT_GE(pages, 2);
    helper.reject();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HelperFitsWindow, ::testing::Values(QSize(1024, 768), QSize(1600, 1000)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace HelperFitsWindowTestFile
