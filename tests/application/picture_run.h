#pragma once

// The tests that look at the program on a real X display run one of their
// own tests again in a child process on a virtual display: the child draws
// and grabs the window, writes its pictures under a file prefix named by an
// environment variable, and a "places" file of the rectangles to look at;
// the parent then reads them.

#include "application/virtual_display.h"
#include "support/peer_answer_timeout.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace TestSupport {

// The environment for a child run of one of this executable's tests. A
// shard's settings would shard the child's one-test filter as well and leave
// most children with no test to run.
inline QProcessEnvironment childTestEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* shardVariable : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(QString::fromLatin1(shardVariable));
    return environment;
}

// The bound of a child run: a whole test process drawn on the display, a
// few times one answer's bound.
inline constexpr int PictureRunTimeoutMs = 3 * PeerAnswerTimeoutMs;

// Runs the tests of this executable that `test` names on the display, with
// `variable` set to the prefix; success when they ran and passed.
inline ::testing::AssertionResult runPictureTest(const VirtualDisplay& display, const QString& variable,
                                                 const QString& prefix, const QString& test)
{
    QProcess run;
    QProcessEnvironment environment = childTestEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(variable, prefix);
    // The X client libraries leave allocations behind at exit; the offscreen
    // runs look for leaks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    if (!run.waitForFinished(PictureRunTimeoutMs))
        return ::testing::AssertionFailure() << "the picture run did not finish";
    const QByteArray output = run.readAll();
    // Passed means at least one test ran and none failed: a filter that
    // matches nothing passes nothing.
    const bool passed = output.contains("[  PASSED  ] ") && !output.contains("[  PASSED  ] 0 tests") &&
                        !output.contains("[  FAILED  ]");
    if (run.exitCode() != 0 || !passed)
        return ::testing::AssertionFailure() << output.toStdString();
    return ::testing::AssertionSuccess();
}

// The rectangles of a places file, "x y width height" a line.
inline std::vector<QRect> readPlaces(const QString& path)
{
    std::vector<QRect> places;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return places;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> n = line.split(' ');
        if (n.size() == 4)
            places.emplace_back(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
    }
    return places;
}

// How many colours an area of a picture shows.
inline int colourCount(const QImage& picture, const QRect& area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(picture.pixel(x, y));
    return int(colours.size());
}

} // namespace TestSupport
