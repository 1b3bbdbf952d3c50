// The network and media lists in the running application: the real engine
// and main window with a new project opened through the shell, controller
// discovery on 127.0.0.1 answered by a device-side discovery responder at
// the port the settings name. The found device joins the discovered-devices
// list and is checked through a real list view; the network page shows the
// project's controller; a clip is renamed in the browser's Media tile with
// the keyboard and the rename is one undo step.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/media_clip.h"
#include "models/checkable_device_model.h"
#include "models/discovered_devices_model.h"
#include "models/network_model.h"
#include "node_network/discovery_endpoints.h"
#include "node_network/discovery_responder.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/shell_test_app.h"
#include "widgets/browser.h"
#include "widgets/network_context_widget.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace NetworkListsInProgramTestFile {

// Discovery answers from a device on loopback; the engine's queries reach it
// at the device port the settings name.
struct AnsweringDevice
{
    AnsweringDevice()
    {
        DiscoveryResponder::Endpoints endpoints;
        endpoints.group = QHostAddress(QHostAddress::LocalHost).toIPv4Address();
        endpoints.port = 0;
        responder = std::make_unique<DiscoveryResponder>(endpoints);
        opened = responder->open(QHostAddress(QHostAddress::LocalHost).toIPv4Address());
        responder->setLocalNetwork(0x7F000001, 0xFF000000);
        opened = opened
                 && responder->setAnswerText(
                     "(type=QVNW4),(serial=W4-0042),(version=2.1.1),(port=38008),(subnet=8),(wheel=7)");
        VersionedSettings& settings = VersionedSettings::instance();
        settings.setValue(QLatin1String(DiscoveryEndpoints::DevicePortKey), responder->boundPort());
        // The table's own socket takes the first message port, the loopback
        // interface's socket the next: two free ports side by side.
        const quint16 first = adjacentFreePorts();
        opened = opened && first != 0;
        settings.setValue(QLatin1String(DiscoveryEndpoints::FirstMessagePortKey), first);
        settings.setValue(QLatin1String(DiscoveryEndpoints::LastMessagePortKey), quint16(first + 1));
    }
    static quint16 adjacentFreePorts()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            QUdpSocket a;
            QUdpSocket b;
            if (a.bind(QHostAddress::LocalHost, 0) && a.localPort() < 65535
                && b.bind(QHostAddress::LocalHost, quint16(a.localPort() + 1)))
                return a.localPort();
        }
        return 0;
    }
    std::unique_ptr<DiscoveryResponder> responder;
    bool opened = false;
};

struct RunningProgram
{
    RunningProgram()
        : engine(fixture.make()), gui(engine.gui()), shell(ShellTest::app()), dialogs(shell.script())
    {
        gui.createLayout();
        AppTest::hookShellToEngine(shell, engine);
        opened = shell.newProject();
        if (!opened)
            return;
        handlers.attach(&engine, Archive::getCurrentDatabase());
        {
            Archive::EditContext edit(0);
            auto clip = std::make_shared<MediaClip>();
            clip->setSourcePath(QStringLiteral("/media/sunrise.mp4"));
            clip->setUserNumber(1);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(MediaClip::_getArrayId(), id, Archive::PointerBase(clip));
            edit.commit();
        }
        engine.services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        engine.services().preferences().actionFor(VeskoPreferences::ToolsVisible)->setChecked(true);
        gui.showWorkspace();
        gui.resize(1400, 900);
        gui.show();
        QApplication::setActiveWindow(&gui);
        exposed = QTest::qWaitForWindowExposed(&gui);
    }
    ~RunningProgram()
    {
        gui.hide();
        dialogs.answers = {QMessageBox::Discard};
        handlers.clear();
        shell.closeProject();
        shell.script();
    }

    AppTest::EngineFixture fixture;
    AnsweringDevice device;
    VeskoAppEngine& engine;
    VeskoGui& gui;
    ShellTest::TestApp& shell;
    ShellTest::ScriptedDialogs& dialogs;
    AppTest::ChangeHandlerHookup handlers;
    bool opened = false;
    bool exposed = false;
};

bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        step();
        if (done())
            return true;
        QTest::qWait(20);
    }
    return done();
}

TEST(NetworkListsInProgram, ADiscoveredDeviceIsListedAndCheckedAndAClipIsRenamedInTheMediaTile)
{
    RunningProgram program;
    ASSERT_TRUE(program.device.opened);
    ASSERT_TRUE(program.opened);
    ASSERT_TRUE(program.exposed);
    VeskoAppEngine& engine = program.engine;

    // Discovery finds the device on loopback.
    DiscoveredDevicesModel& discovered = engine.discoveredDevicesModel();
    const NodeKey key(std::uint8_t(114), QStringLiteral("W4-0042"));
    int answers = 0;
    const bool found = waitUntil([&] { return discovered.rowCount() >= 1; },
                                 [&] { answers += program.device.responder->serve(); });
    ASSERT_TRUE(found) << "answers " << answers << " nodes " << engine.services().nodeController().nodeKeys().size()
                       << " started " << engine.services().nodeController().isStarted() << " datagram "
                       << engine.services().nodeController().datagramPort() << " device " << program.device.responder->boundPort()
                       << " setting "
                       << VersionedSettings::instance()
                              .value(QLatin1String(DiscoveryEndpoints::DevicePortKey))
                              .toString()
                              .toStdString();
    int row = -1;
    for (int i = 0; i < discovered.rowCount(); ++i)
        if (discovered.index(i, 0).data(Qt::EditRole).value<NodeKey>() == key)
            row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(discovered.index(row, 1).data(), QStringLiteral("7"));
    EXPECT_EQ(discovered.index(row, 2).data(), QStringLiteral("2.1.1"));
    EXPECT_EQ(discovered.index(row, 3).data(), QStringLiteral("127.0.0.1"));

    // A device page's list: the space bar checks the current device.
    CheckableDeviceModel checkable(engine.services().nodeController());
    checkable.setSourceModel(&discovered);
    checkable.setHardwareTypes({114});
    QListView list;
    list.setModel(&checkable);
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_EQ(checkable.rowCount(), 1);
    QSignalSpy changed(&checkable, &CheckableDeviceModel::deviceChanged);
    list.setFocus();
    list.setCurrentIndex(checkable.index(0, 0));
    QTest::keyClick(&list, Qt::Key_Space);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<NodeKey>(), key);
    EXPECT_EQ(checkable.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    list.hide();

    // The network page shows the project's controller.
    NetworkContextWidget* network = program.gui.networkPanel();
    ASSERT_NE(network, nullptr);
    ASSERT_EQ(network->view()->model()->rowCount(), 1);
    EXPECT_EQ(network->view()->model()->index(0, 0).data(NetworkModel::ArrayRole).toInt(), 19);

    // The clip is renamed in the Media tile: F2, a name, Return.
    Browser* browser = program.gui.browser();
    browser->tileAction(Browser::Media)->trigger();
    QListView* clips = browser->view(Browser::Media);
    ASSERT_TRUE(clips->isVisible());
    ASSERT_EQ(clips->model()->rowCount(), 1);
    EXPECT_EQ(clips->model()->index(0, 0).data(), QStringLiteral("sunrise.mp4"));
    clips->setFocus();
    clips->setCurrentIndex(clips->model()->index(0, 0));
    QTest::keyClick(clips, Qt::Key_F2);
    auto* editor = clips->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString()); // the clip has no name of its own
    QTest::keyClicks(editor, QStringLiteral("Dawn"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(clips->model()->index(0, 0).data(), QStringLiteral("Dawn"));
    EXPECT_EQ(engine.services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set media name"));
    engine.services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(clips->model()->index(0, 0).data(), QStringLiteral("sunrise.mp4"));
}

} // namespace NetworkListsInProgramTestFile
