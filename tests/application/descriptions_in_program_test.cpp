// The descriptions and icons of triggers, conditions and actions in the
// running program: a project with one trigger, condition and action of each
// kind, activated in the application engine (playback and IO-module runtimes
// running), reads the golden texts, and every icon the tables name is in the
// style's icons and draws something.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "pellin_core/progress_handler.h"
#include "style/icons.h"
#include "text_utils/action_golden_rows.h"
#include "text_utils/condition_golden_rows.h"
#include "text_utils/trigger_descriptions.h"
#include "text_utils/trigger_golden_rows.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace DescriptionsInProgramTestFile {

using namespace DescriptionTest;

struct Golden : ActionTables::ActionGolden, ConditionTables::ConditionGolden, TriggerTables::TriggerGolden
{
};

class DescriptionsInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        open = std::make_unique<AppTest::OpenProject>(engine->services().flavour());
        ASSERT_TRUE(open->created);
        open->beforeClose = [this] {
            if (engine->isProjectActive()) {
                hookup.clear();
                ProgressHandler progress(nullptr, nullptr, nullptr);
                engine->deactivateProject(progress);
            }
        };
    }
    void TearDown() override { open.reset(); }

    void activate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open->project, open->project.folderPath(), progress);
        hookup.attach(engine, open->db());
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<AppTest::OpenProject> open;
    AppTest::ChangeHandlerHookup hookup;
};

TEST_F(DescriptionsInProgram, EveryTriggerConditionAndActionOfAnActiveProjectReadsItsGoldenText)
{
    Golden golden;
    golden.makeObjects(plainNames());
    golden.prepareOwner();
    activate();
    ASSERT_TRUE(engine->isProjectActive());
    // The IO-module kinds ask the running runtime, which has no module for
    // them: "???" as without a runtime.
    golden.TriggerGolden::expectRows(plainNames());
    golden.ConditionGolden::expectRows(plainNames());
    golden.ActionGolden::expectAll(plainNames());
}

// True when some pixel of the drawing is not fully transparent.
bool drawsSomething(const QString& path)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return false;
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST_F(DescriptionsInProgram, EveryIconTheTablesNameIsAStyleIconThatDrawsSomething)
{
    const std::vector<std::pair<std::function<QString(std::int32_t)>, int>> tables = {
        {TextUtils::triggerIconName, 43}, {TextUtils::conditionIconName, 23}, {TextUtils::actionIconName, 58}};
    std::set<QString> names;
    for (const auto& [iconName, kinds] : tables)
        for (std::int32_t kind = 0; kind < kinds; ++kind) {
            const QString name = iconName(kind);
            if (name.isEmpty())
                continue;
            names.insert(name);
            const QString path = Icons::iconPath(name.chopped(4));
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            EXPECT_TRUE(drawsSomething(path)) << path.toStdString();
        }
    EXPECT_EQ(names.size(), 41u + 22u + 56u);
}

} // namespace DescriptionsInProgramTestFile
