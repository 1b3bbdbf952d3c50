// The application object of the test of the program as it ships: the
// program's own start (ProgramEntry::start, as main() makes it), in a home
// folder of its own that no earlier run has written, on a screen of a
// common laptop size, so that the window takes the size of a first start
// by itself. Nothing is handed to the program: no folder, size or option.

#include "program_entry.h"

#include "appengine/app/vesko_app.h"
#include "support/test_application.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Outlives the application (removed when the process ends).
std::unique_ptr<QTemporaryDir> scratch;

// A UDP port free on loopback, found before any Qt object may be made.
int freePort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (probe < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

void setHome(const QString& home)
{
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
}

// The tests' machine is no site: the program's controller discovery stays on
// the loopback interface and no release feed is asked for outside it. These
// are network settings a user may make; nothing the tests look at.
void keepToLoopback(const QString& home)
{
    QSettings settings(home + QStringLiteral("/.config/Lumeri Controls/KivorraSystem.conf"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("2.1.1/Network/DiscoveryGroup"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("2.1.1/Network/MessageGroup"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("2.1.1/Network/DiscoveryPort"), freePort());
    const int port = freePort();
    settings.setValue(QStringLiteral("2.1.1/Network/FirstMessagePort"), port);
    settings.setValue(QStringLiteral("2.1.1/Network/LastMessagePort"), port);
    settings.setValue(QStringLiteral("2.1.1/Network/ReleaseFeed"), QString());
    settings.setValue(QStringLiteral("2.1.1/Network/FixtureLibrary"), QString());
}

// Offscreen, a screen of 1600 x 1000 at 96 dots per inch (the platform's own
// screen is 800 x 600, smaller than any a designer works on), or the size
// SHIPPED_PROGRAM_SCREEN gives as WIDTHxHEIGHT (the tests of a smaller
// screen at a larger scale factor).
void useLaptopScreen(const QString& folder)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    int width = 1600;
    int height = 1000;
    const QList<QByteArray> asked = qgetenv("SHIPPED_PROGRAM_SCREEN").split('x');
    if (asked.size() == 2 && asked[0].toInt() > 0 && asked[1].toInt() > 0) {
        width = asked[0].toInt();
        height = asked[1].toInt();
    }
    const QString file = folder + QStringLiteral("/screen.json");
    QFile config(file);
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file));
}

} // namespace

std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    scratch = std::make_unique<QTemporaryDir>();
    if (!scratch->isValid())
        std::abort();
    const QString home = scratch->filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    setHome(home);
    keepToLoopback(home);
    useLaptopScreen(scratch->path());
    std::unique_ptr<VeskoApp> application = ProgramEntry::start(argc, argv);
    if (!application)
        std::abort();
    return application;
}
