// A capacity refusal in the running program: the real engine with its main
// window and an activated project, an array filled to its capacity, and the
// engine's message box for the model operations, read by a presenter that
// records the finished box instead of running it.

#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "commands/operation_message_box.h"
#include "model/core/layout.h"
#include "operations/capacity_guard.h"
#include "pellin_core/progress_handler.h"
#include "text_utils/text_utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CapacityMessageTestFile {

using AppTest::OpenProject;

struct RecordedBox
{
    QString title;
    QString text;
    QString informativeText;
    QWidget* parent = nullptr;
};

TEST(CapacityMessage, ARefusalOnAFullArrayIsABoxOnTheMainWindow)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    gui.show();
    OpenProject open(engine.services().flavour());
    ASSERT_TRUE(open.created);
    open.beforeClose = [&engine] {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        if (engine.isProjectActive())
            engine.deactivateProject(progress);
    };
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine.activateProject(&open.project, open.project.folderPath(), progress);
    }
    ASSERT_TRUE(engine.isProjectActive());
    gui.activateWindow();
    QApplication::setActiveWindow(&gui);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &gui);

    auto* messages = dynamic_cast<OperationMessageBox*>(&engine.operationMessages());
    ASSERT_NE(messages, nullptr);
    std::vector<RecordedBox> boxes;
    messages->setPresenter([&boxes](QMessageBox& box) {
        boxes.push_back({box.windowTitle(), box.text(), box.informativeText(), box.parentWidget()});
    });

    // Layouts up to two short of the array's capacity.
    const Archive::ArrayId layouts = Layout::_getArrayId();
    const std::uint64_t capacity = Archive::getArrayCapacity(layouts);
    const auto addLayouts = [layouts](std::uint64_t count) {
        Archive::EditContext edit;
        for (std::uint64_t made = 0; made < count; ++made) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(layouts, id, Archive::PointerBase(std::make_shared<Layout>()));
        }
        edit.commit();
        QCoreApplication::processEvents();
    };
    ASSERT_LT(Archive::getArrayObjectCount(layouts) + 2, capacity);
    addLayouts(capacity - 2 - Archive::getArrayObjectCount(layouts));
    ASSERT_EQ(TarnelOperations::freeCapacity(layouts), 2u);

    // Two fit: no box.
    EXPECT_TRUE(TarnelOperations::checkLayoutCapacity(engine.operationMessages(), 2));
    EXPECT_TRUE(boxes.empty());
    // Five do not: one box on the main window, and the edit is refused.
    EXPECT_FALSE(TarnelOperations::checkLayoutCapacity(engine.operationMessages(), 5));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].parent, &gui);
    EXPECT_EQ(boxes[0].text, "There is insufficient capacity to create the layout(s).");
    EXPECT_EQ(boxes[0].informativeText, "You can only create 2 more layout(s) in this project.");
    EXPECT_EQ(boxes[0].text, TextUtils::capacityShortageText(layouts, 5));
    // A capacity box has no title of its own: Qt's, if any.
    EXPECT_TRUE(boxes[0].title.isEmpty() || boxes[0].title == QGuiApplication::applicationDisplayName())
        << boxes[0].title.toStdString();

    // Full: the no-more-room text.
    addLayouts(2);
    ASSERT_EQ(TarnelOperations::freeCapacity(layouts), 0u);
    EXPECT_FALSE(TarnelOperations::checkLayoutCapacity(engine.operationMessages(), 1));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].parent, &gui);
    EXPECT_EQ(boxes[1].text, "There is insufficient capacity to create the layout(s).");
    EXPECT_EQ(boxes[1].informativeText, "You cannot create any more layout(s) in this project.");
    messages->setPresenter({});
}

} // namespace CapacityMessageTestFile
