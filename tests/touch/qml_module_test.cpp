/*
 * Tests the QML module from two sides: what a theme sees once an engine has loaded it, and how the
 * registration functions act when a step fails. The fixture starts the touch runtime on a test
 * engine, which registers the module; the tests then load a theme, read its properties and call
 * its functions. Changes made on the C++ models are expected back through the theme's bindings,
 * and the theme's own changes are read from the models. The registration tests need no engine, as
 * lambdas stand in for the real steps.
 */
#include "pellin_core/diagnostics.h"
#include "qml_test_engine.h"
#include "touch/app_engine.h"
#include "touch/grid_line_geometry.h"
#include "touch/paginating_model.h"
#include "touch/theme_library.h"
#include "touch/v1/qml_edit_event_models_and_constants.h"
#include "touch/v1/qml_grid_line_canvas.h"
#include "touch/v1/qml_id_set.h"
#include "touch/v1/qml_multi_selection_model.h"
#include "touch/v1/qml_object_visibility_model.h"
#include "touch/v1/qml_paginating_model.h"
#include "touch/v1/qml_scene_filter_model.h"
#include "touch/v1/qml_types.h"

#include <QQmlComponent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace QmlModuleTestFile {

using namespace Touch::V1;

// Kept at namespace level because the sink is a plain function with no object of its own to write
// to.
std::vector<std::string> g_debugLines;

void recordDebugLine(const char* text)
{
    g_debugLines.emplace_back(text);
}

// Sees what registration writes to the debug log.
class DebugLog
{
public:
    // Installs the recorder and keeps the sink it replaces in one step, then drops lines left by
    // an earlier DebugLog, so a count covers this object's lifetime.
    DebugLog()
        : m_previous(Pellin::setDebugPrintSink(recordDebugLine))
    {
        g_debugLines.clear();
    }
    ~DebugLog() { Pellin::setDebugPrintSink(m_previous); }
    int count(const std::string& text) const
    {
        return static_cast<int>(std::count_if(g_debugLines.begin(), g_debugLines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

private:
    Pellin::DebugPrintSink m_previous;
};

// The touch runtime's engine registers the module as it starts; a theme
// loaded into its QML engine then declares the types.
class DaridAduvModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be in place before the runtime is built, since registration writes its failures
        // during that construction.
        DebugLog log;
        runtime = std::make_unique<Touch::AppEngine>(qml.engine(), themes);
        EXPECT_EQ(log.count("Failed to register"), 0);
    }

    // The order of these members matters. The library is given the scratch path and the runtime is
    // given the engine and the library, so destruction in reverse ends the runtime before anything
    // it was handed.
    TestSupport::QmlTestEngine qml;
    QTemporaryDir scratch;
    Touch::ThemeLibrary themes{false, scratch.path()};
    std::unique_ptr<Touch::AppEngine> runtime;
};

TEST_F(DaridAduvModuleTest, AThemeDeclaresTheTypesAndBindsThemTogether)
{
    const auto theme = qml.load(QStringLiteral("DaridAduvTypes"));
    ASSERT_TRUE(theme);
    // Ten numbers in pages of four: the third page holds 9 and 10.
    EXPECT_EQ(theme->property("pageIndex").toInt(), 2);
    EXPECT_EQ(theme->property("pageCount").toInt(), 2);
    EXPECT_EQ(theme->property("firstOnPage").toString(), "9");
    EXPECT_EQ(theme->property("recurrenceRows").toInt(), 6);
    EXPECT_EQ(theme->property("maxAstroOffset").toInt(), 240);
    EXPECT_GT(theme->property("columnWidth").toDouble(), 0);

    auto* pages = theme->property("pages").value<QmlPaginatingModel*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pager().sourceModel(), theme->property("numbers").value<QObject*>());
    auto* grid = theme->property("grid").value<QmlGridLineCanvas*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->timeFormat(), "hh:mm");
    EXPECT_EQ(grid->lineColour(), QColor(Qt::red));
    EXPECT_EQ(grid->geometry().hourLines().size(), 25);

    // The rest, as a theme creates them: empty and at their fallbacks.
    EXPECT_EQ(theme->property("created").toList().size(), 15);
    EXPECT_EQ(theme->property("spaceGroupRows").toInt(), 0);
    EXPECT_EQ(theme->property("spacesShown").toInt(), 0);
    EXPECT_EQ(theme->property("spaceName").toString(), "Invalid Space");
    EXPECT_FALSE(theme->property("flagValue").toBool());
    EXPECT_EQ(theme->property("scenesShown").toInt(), 0);
    EXPECT_EQ(theme->property("dayItemRows").toInt(), 0);
    QVariant format;
    QMetaObject::invokeMethod(theme.get(), "dayItemFormat", Q_RETURN_ARG(QVariant, format));
    EXPECT_EQ(format.toString(), "");
    EXPECT_EQ(theme->property("tagsShown").toInt(), 0);
    EXPECT_EQ(theme->property("tagSetsShown").toInt(), 0);
    auto* scenes = theme->property("scenes").value<QObject*>();
    auto* sceneFilter = qobject_cast<QmlSceneFilterModel*>(scenes);
    ASSERT_NE(sceneFilter, nullptr);
    EXPECT_EQ(sceneFilter->spaceId(), 3);
    // A newly made filter lists its off scene, so false here shows that the theme's own setting
    // arrived.
    EXPECT_FALSE(sceneFilter->offVisible());
}

TEST_F(DaridAduvModuleTest, SelectedDaysReachTheThemeAndItsVisibilityBinding)
{
    const auto theme = qml.load(QStringLiteral("DaridAduvTypes"));
    ASSERT_TRUE(theme);
    auto* days = theme->property("days").value<QmlMultiSelectionModel*>();
    auto* visible = theme->property("visibleDays").value<QmlObjectVisibilityModel*>();
    ASSERT_TRUE(days && visible);
    // An empty set has nothing to toggle.
    QMetaObject::invokeMethod(theme.get(), "select", Q_ARG(QVariant, 3), Q_ARG(QVariant, true));
    EXPECT_EQ(days->selection().size(), 0u);

    // Eight bits cover the ids 0 to 7, so day 7 just fits. Ids count from 1 while rows count from
    // 0: day 3 is row 2 of the visibility model, and row 3 is day 4, which stays unselected.
    Pellin::Bitvector set(8);
    set.set(3);
    set.set(7);
    days->setSelectionStatus(idSetToVariant(set));
    QMetaObject::invokeMethod(theme.get(), "collectSelected");
    EXPECT_EQ(theme->property("selectedDays").toStringList(), QStringList({"Wednesday", "Sunday"}));
    // The visibility proxy follows through the theme's binding.
    EXPECT_TRUE(visible->index(2, 0).data(356).toBool());
    EXPECT_FALSE(visible->index(3, 0).data(356).toBool());

    QMetaObject::invokeMethod(theme.get(), "writeNumberToSelection");
    EXPECT_EQ(days->selection(), set);
    // Now that the set has a bit for the day, the call takes effect, unlike the one on the empty
    // set above: {3, 7} becomes {3}.
    QMetaObject::invokeMethod(theme.get(), "select", Q_ARG(QVariant, 7), Q_ARG(QVariant, false));
    QMetaObject::invokeMethod(theme.get(), "collectSelected");
    EXPECT_EQ(theme->property("selectedDays").toStringList(), QStringList({"Wednesday"}));
}

TEST_F(DaridAduvModuleTest, EveryTypeOfTheModuleIsCreatable)
{
    // The loop covers whatever is registered, so a type dropped from the list would go unnoticed
    // without this fixed count. Adding a type means raising it.
    ASSERT_EQ(qmlTypeRegistrations().size(), 21u);
    for (const QmlTypeRegistration& type : qmlTypeRegistrations()) {
        QQmlComponent component(&qml.engine());
        component.setData(QByteArray("import DaridAduv 1.0\n") + type.name + " {}",
                          QUrl(QStringLiteral("qrc:/touch_qml/inline.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << type.name << ": " << component.errorString().toStdString();
    }
    QQmlComponent component(&qml.engine());
    component.setData("import DaridAduv 1.0\nSceneSortFilterModel {}",
                      QUrl(QStringLiteral("qrc:/touch_qml/inline.qml")));
    std::unique_ptr<QObject> scenes(component.create());
    // The QML name differs from the C++ class name, so the cast shows which class stands behind
    // it. A null object fails the check too.
    EXPECT_NE(qobject_cast<QmlSceneFilterModel*>(scenes.get()), nullptr);
}

TEST_F(DaridAduvModuleTest, TheEnumerationNamespaceCannotBeCreated)
{
    QQmlComponent component(&qml.engine());
    component.setData("import Touch 1.0\nTouch {}", QUrl(QStringLiteral("qrc:/touch_qml/inline.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_FALSE(object);
    // A null object could also come from a failed import, so the message has to show that the type
    // was found and refused.
    EXPECT_TRUE(component.errorString().contains("Error: Cannot create enum")) << component.errorString().toStdString();
}

TEST(DaridAduvRegistration, EveryTypeIsTriedEvenAfterOneFails)
{
    std::vector<std::string> tried;
    // Here -1 counts as a failed registration and 1 as a success. One failure turns the overall
    // result false, yet the names tried must still match the whole list, in order.
    const bool all = registerQmlTypes([&](const QmlTypeRegistration& type) {
        tried.emplace_back(type.name);
        return std::strcmp(type.name, "GridLineCanvas") == 0 ? -1 : 1;
    });
    EXPECT_FALSE(all);
    std::vector<std::string> expected;
    for (const QmlTypeRegistration& type : qmlTypeRegistrations())
        expected.emplace_back(type.name);
    EXPECT_EQ(tried, expected);
}

TEST(DaridAduvRegistration, AFailureIsWrittenOnceAndFailedEnumerationsRegisterNoType)
{
    struct Case
    {
        bool enums;
        bool types;
        int typeCalls;
        int lines;
    };
    // If the enumerations fail, the types step is not called at all; if the types fail, it has run
    // once. Both cases write one line.
    for (const Case& c : {Case{true, true, 1, 0}, Case{false, true, 0, 1}, Case{true, false, 1, 1}}) {
        DebugLog log;
        int typeCalls = 0;
        const bool registered = registerQmlInterface([&] { return c.enums; },
                                                     [&] {
                                                         ++typeCalls;
                                                         return c.types;
                                                     });
        EXPECT_EQ(registered, c.enums && c.types);
        EXPECT_EQ(typeCalls, c.typeCalls);
        EXPECT_EQ(log.count("Failed to register one or more types."), c.lines);
    }
}

} // namespace QmlModuleTestFile
