#include "qml_test_engine.h"

#include "touch/active_skin.h"
#include "touch/interface_version.h"
#include "touch/project_manager.h"
#include "touch/schedule_edit_interface.h"
#include "touch/schedule_view_coordinator.h"
#include "touch/theme_context_data.h"
#include "touch/theme_library.h"
#include "touch/touch_project_data.h"
#include "touch/v1/context_data.h"
#include "touch/v1/qml_schedule_edit_interface.h"

#include <QMetaMethod>
#include <QPointer>
#include <QQmlContext>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ThemeContextTestFile {

using namespace Touch;

TEST(InterfaceVersions, TheSupportedSetHoldsOneVersionPerMajor)
{
    InterfaceVersionSet versions;
    ASSERT_TRUE(supportedInterfaceVersions(versions));
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions.at(1), 1);
    struct Case
    {
        InterfaceVersion version;
        bool supported;
    };
    const Case cases[] = {{{1, 0}, true}, {{1, 1}, true}, {{1, 2}, false}, {{2, 0}, false}, {{0, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(isInterfaceVersionSupported(versions, c.version), c.supported) << c.version.major << "." << int(c.version.minor);

    EXPECT_FALSE(addSupportedInterfaceVersion(versions, {1, 0}));
    EXPECT_FALSE(addSupportedInterfaceVersion(versions, {1, 1}));
    EXPECT_FALSE(addSupportedInterfaceVersion(versions, {0, 5}));
    EXPECT_EQ(versions, (InterfaceVersionSet{{1, 1}}));
    EXPECT_TRUE(addSupportedInterfaceVersion(versions, {1, 3}));
    EXPECT_TRUE(addSupportedInterfaceVersion(versions, {2, 0}));
    EXPECT_EQ(versions, (InterfaceVersionSet{{1, 3}, {2, 0}}));
}

TEST(InterfaceVersions, ProjectRecordsAreWrittenAgainstOneOne)
{
    const InterfaceVersion version = projectDataInterfaceVersion(ProjectData());
    EXPECT_EQ(version.major, 1);
    EXPECT_EQ(version.minor, 1);
}

class CountingEdit : public ScheduleEditInterface
{
public:
    void startAddNewEvent() override { calls.push_back("startAddNewEvent"); }
    void startEditSeries() override { calls.push_back("startEditSeries"); }
    void startEditInstance() override { calls.push_back("startEditInstance"); }
    void cancel() override { calls.push_back("cancel"); }
    void commit() override { calls.push_back("commit"); }
    void deleteSeries() override { calls.push_back("deleteSeries"); }
    void deleteInstance() override { calls.push_back("deleteInstance"); }

    std::vector<std::string> calls;
};

TEST(QmlScheduleEditInterface, EachActionRunsTheSameNamedOperationOnce)
{
    CountingEdit edit;
    V1::QmlScheduleEditInterface wrapper(&edit);
    const QMetaObject& meta = V1::QmlScheduleEditInterface::staticMetaObject;
    std::vector<std::string> invoked;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        EXPECT_EQ(method.methodType(), QMetaMethod::Method);
        EXPECT_EQ(method.parameterCount(), 0);
        invoked.push_back(method.name().toStdString());
        method.invoke(&wrapper);
    }
    EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
    const std::vector<std::string> expected{"startAddNewEvent", "startEditSeries", "startEditInstance", "cancel",
                                            "commit",           "deleteSeries",    "deleteInstance"};
    EXPECT_EQ(invoked, expected);
    EXPECT_EQ(edit.calls, expected);

    V1::QmlScheduleEditInterface empty(nullptr);
    empty.commit();
}

TEST(QmlScheduleEditInterface, CommitFromAThemeRunsTheCommitOnce)
{
    TestSupport::QmlTestEngine qml;
    CountingEdit edit;
    V1::QmlScheduleEditInterface wrapper(&edit);
    qml.rootContext()->setContextProperty(QStringLiteral("scheduleEditState"), &wrapper);
    const auto theme = qml.loadText("import QtQml\nQtObject { readonly property var result: scheduleEditState.commit() }\n");
    ASSERT_TRUE(theme);
    EXPECT_EQ(edit.calls, std::vector<std::string>{"commit"});
    EXPECT_TRUE(theme->property("result").isNull() || !theme->property("result").isValid());
}

class Contexts : public ::testing::Test
{
protected:
    Contexts()
    {
        auto data = std::make_unique<ProjectData>();
        data->rootSpaceId = 7;
        data->use12HourClock = true;
        manager.setProject(std::move(data));
    }

    std::unique_ptr<ThemeContextData> create(InterfaceVersion version)
    {
        return createThemeContext({qml.rootContext(), &manager, &coordinator}, version);
    }

    TestSupport::QmlTestEngine qml;
    QTemporaryDir cache;
    ThemeLibrary themes{false, cache.path()};
    ProjectManager manager{themes};
    ScheduleViewCoordinator coordinator{manager.eventDisplayDataCache(), manager.objectPropertyLookup()};
};

TEST_F(Contexts, VersionOnePublishesTheThirteenObjectsAndOtherMajorsNone)
{
    EXPECT_EQ(create({2, 0}), nullptr);
    EXPECT_EQ(create({0, 1}), nullptr);
    EXPECT_EQ(createThemeContext({nullptr, &manager, &coordinator}, {1, 1}), nullptr);

    const auto context = create({1, 1});
    ASSERT_NE(context, nullptr);
    QQmlContext* qmlContext = context->getContext();
    ASSERT_NE(qmlContext, nullptr);
    EXPECT_EQ(qmlContext->parentContext(), qml.rootContext());
    const QStringList& names = V1::ContextData::propertyNames();
    ASSERT_EQ(names.size(), 13);
    for (const QString& name : names)
        EXPECT_NE(qmlContext->contextProperty(name).value<QObject*>(), nullptr) << name.toStdString();
    EXPECT_FALSE(qmlContext->contextProperty(QStringLiteral("coordinator")).isValid());
    // The project facts reach the theme through their wrapper.
    EXPECT_STREQ(qmlContext->contextProperty(QStringLiteral("project")).value<QObject*>()->metaObject()->className(),
                 "Touch::V1::QmlProjectModel");
}

TEST_F(Contexts, AThemeReadsItsContextAndTheCollectorDeletesNoneOfIt)
{
    const auto context = create({1, 1});
    ASSERT_NE(context, nullptr);
    std::vector<QPointer<QObject>> published;
    for (const QString& name : V1::ContextData::propertyNames())
        published.emplace_back(context->getContext()->contextProperty(name).value<QObject*>());

    const auto theme = qml.load(QStringLiteral("ContextReader"), context->getContext());
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->property("complete").toBool());
    EXPECT_EQ(theme->property("dateTimeFormat").toString(), QStringLiteral("h:mm ap dd/MM/yyyy"));
    EXPECT_EQ(theme->property("rootSpaceId").toDouble(), 7.0);
    manager.activeSkin().setActiveSkin(3);
    EXPECT_EQ(theme->property("skinId").toInt(), 3);
    QMetaObject::invokeMethod(theme.get(), "collect");
    qml.collectGarbage();
    for (std::size_t i = 0; i < published.size(); ++i)
        EXPECT_TRUE(published[i]) << V1::ContextData::propertyNames().at(static_cast<int>(i)).toStdString();
}

TEST_F(Contexts, DestroyingTheContextDeletesItsQmlContextAndItsObjects)
{
    auto context = create({1, 1});
    ASSERT_NE(context, nullptr);
    QPointer<QObject> project(context->getContext()->contextProperty(QStringLiteral("project")).value<QObject*>());
    QPointer<QQmlContext> qmlContext(context->getContext());
    context.reset();
    EXPECT_FALSE(project);
    EXPECT_FALSE(qmlContext);
}

} // namespace ThemeContextTestFile
