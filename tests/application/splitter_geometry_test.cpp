#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "style/splitter_geometry_manager.h"

#include <QLabel>
#include <QSettings>
#include <QUuid>

#include <gtest/gtest.h>

namespace SplitterGeometryTestFile {

struct SplitterWindow
{
    SplitterWindow()
    {
        splitter.addWidget(new QLabel(QStringLiteral("plan")));
        splitter.addWidget(new QLabel(QStringLiteral("browser")));
        splitter.resize(800, 400);
        splitter.show();
        splitter.setSizes({600, 200});
    }
    QSplitter splitter{Qt::Horizontal};
};

TEST(SplitterGeometry, ThePaneSizeComesBackAndAnOlderVersionsIsTakenOver)
{
    const QString store = QStringLiteral("Splitters-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // Only an older version saved a size.
        QSettings older(QStringLiteral("Lumeri Controls"), store);
        older.setValue(QStringLiteral("2.0.0/Geometry/BrowserSplitterWidth"), 250);
    }
    VersionedSettings settings(QStringLiteral("Lumeri Controls"), store, SoftwareVersion(2, 1, 1));
    int chosen = 0;
    {
        SplitterWindow window;
        SplitterGeometryManager manager(settings);
        manager.registerSplitter(&window.splitter, 1, QStringLiteral("Geometry/BrowserSplitterWidth"));
        manager.restoreAll();
        EXPECT_EQ(window.splitter.sizes().value(1), 250);
        window.splitter.setSizes({500, 300});
        chosen = window.splitter.sizes().value(1);
        manager.saveAll();
    }
    EXPECT_EQ(settings.value(QStringLiteral("Geometry/BrowserSplitterWidth"), 0, false).toInt(), chosen);

    SplitterWindow again;
    SplitterGeometryManager manager(settings);
    manager.registerSplitter(&again.splitter, 1, QStringLiteral("Geometry/BrowserSplitterWidth"));
    manager.restoreAll();
    EXPECT_EQ(again.splitter.sizes().value(1), chosen);
}

TEST(SplitterGeometry, NothingSavedLeavesTheLayoutAndADestroyedSplitterIsSkipped)
{
    const QString store = QStringLiteral("Splitters-") + QUuid::createUuid().toString(QUuid::Id128);
    VersionedSettings settings(QStringLiteral("Lumeri Controls"), store, SoftwareVersion(2, 1, 1));
    SplitterGeometryManager manager(settings);
    {
        SplitterWindow window;
        const QList<int> laidOut = window.splitter.sizes();
        manager.registerSplitter(&window.splitter, 1, QStringLiteral("Geometry/Pane"));
        manager.restoreAll();
        EXPECT_EQ(window.splitter.sizes(), laidOut);
    }
    manager.saveAll(); // the splitter is gone
    manager.restoreAll();
    EXPECT_FALSE(settings.value(QStringLiteral("Geometry/Pane")).isValid());
}

} // namespace SplitterGeometryTestFile
