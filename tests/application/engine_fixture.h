#pragma once

// An application engine over the test program's shell, with its fixture
// library in temporary folders and controller discovery bound to a free
// port of the loopback interface; its queries go to a port the fixture holds.
// It starts as a computer that left no upload unfinished: the record is kept
// in the settings of the test process, where an earlier test's cut upload to
// the same serial would otherwise change what this one's controller says.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "node_network/discovery_endpoints.h"
#include "node_network/handed_over_answer_waits.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/node_controller.h"
#include "node_network/patient_answer_timeouts.h"
#include "node_network/unfinished_uploads.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace AppTest {

// A list of texts as standard strings, for readable comparisons of orders.
inline std::vector<std::string> names(const QStringList& list)
{
    std::vector<std::string> result;
    for (const QString& name : list)
        result.push_back(name.toStdString());
    return result;
}

inline quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

struct EngineFixture
{
    explicit EngineFixture(bool developerMode = false, const QString& flavourName = {})
        : flavour(chooseFlavour(developerMode, flavourName))
    {
        QDir().mkpath(folders.file(QStringLiteral("system")));
        QDir().mkpath(folders.file(QStringLiteral("user")));
        QDir().mkpath(folders.file(QStringLiteral("downloads")));
        options.developerMode = developerMode;
        options.systemLibraryFolder = folders.file(QStringLiteral("system"));
        options.userLibraryFolder = folders.file(QStringLiteral("user"));
        options.downloadsFolder = folders.file(QStringLiteral("downloads"));
        options.cloudProviders.listBaseAddress.clear(); // nothing leaves this computer
        options.refreshOnlineFixtureLibrary = false;
        // Nor does the desktop's look come in: a test of it gives a bus of its own.
        options.desktopBusAddress = QString();
        port = freeUdpPort();
        // Discovery stays on the loopback interface. Its queries end in a
        // socket of this fixture: while it holds the port, no other program
        // on the machine (another test run's engine among them) can bind it
        // and hear them.
        EXPECT_TRUE(queries.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
            << "no free port on 127.0.0.1 for discovery's queries";
        VersionedSettings& settings = VersionedSettings::instance();
        settings.setValue(QLatin1String(DiscoveryEndpoints::RecordGroupKey), QStringLiteral("127.0.0.1"));
        settings.setValue(QLatin1String(DiscoveryEndpoints::MessageGroupKey), QStringLiteral("127.0.0.1"));
        settings.setValue(QLatin1String(DiscoveryEndpoints::DevicePortKey), queries.localPort());
        settings.setValue(QLatin1String(DiscoveryEndpoints::FirstMessagePortKey), port);
        settings.setValue(QLatin1String(DiscoveryEndpoints::LastMessagePortKey), port);
        options.hostInterfaces = TestSupport::loopbackOnly;
        // A controller's answer is awaited as long as any other process's:
        // a test of its silence hands the wait's end over itself.
        options.nodeAnswerTimeouts = TestSupport::patientAnswerTimeouts();
        settings.remove(QLatin1String(UnfinishedUploads::UploadsKey));
        settings.remove(QLatin1String(CompletedUploads::UploadsKey));
    }

    // Before make: the node table's waits for a controller's answer end
    // only when the test ends them (answerWaits), for a test of a silent
    // controller.
    void handOverAnswerWaits() { options.nodeAnswerTimeouts = answerWaits.timeouts(); }

    VeskoAppEngine& make()
    {
        engine = std::make_unique<VeskoAppEngine>(ShellTest::app(), *flavour, options);
        return *engine;
    }

    TestSupport::TempDir folders;
    QUdpSocket queries;
    std::unique_ptr<FlavourDefinition> flavour;
    VeskoEngineOptions options;
    quint16 port = 0;
    TestSupport::HandedOverAnswerWaits answerWaits;
    std::unique_ptr<VeskoAppEngine> engine;
};

} // namespace AppTest
