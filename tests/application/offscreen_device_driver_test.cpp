// The offscreen renderer of the station previews on a real display with
// Mesa's OpenGL: requests close together make one frame, the framebuffer is
// kept while the size holds and made anew once for a new size, and the
// scene's pixels arrive in it and are read back as Qt's toImage reads them.

#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "application/picture_run.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QOpenGLFramebufferObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QSignalSpy>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace OffscreenDeviceDriverTestFile {

const char* const Variable = "KIVORRA_TEST_DEVICE_DRIVER";

void settle(OffscreenDeviceWindowDriver& driver)
{
    while (driver.renderPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Run on a virtual display by the test below.
TEST(OffscreenDeviceDriverOnDisplay, RendersCoalescedFramesIntoOneFramebuffer)
{
    if (qEnvironmentVariable(Variable).isEmpty())
        GTEST_SKIP() << "run by OffscreenDeviceDriver.RendersOnAVirtualDisplay";
    QWidget host;
    QQmlEngine engine;
    OffscreenDeviceWindowDriver driver(&host);
    driver.setEngine(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nRectangle { color: \"#ff0000\" }", QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    driver.setRootItem(root.get());
    driver.setSize(QSize(100, 60));
    driver.setDevicePixelRatio(2.0);
    driver.initialise();
    ASSERT_TRUE(driver.hasSceneGraphContext());
    ASSERT_NE(driver.framebufferObject(), nullptr);
    EXPECT_EQ(driver.framebufferObject()->size(), QSize(200, 120));
    EXPECT_EQ(driver.framebufferCount(), 1);
    settle(driver);

    QSignalSpy frames(&driver, &OffscreenDeviceWindowDriver::frameReady);
    const int renders = driver.renderCount();
    QOpenGLFramebufferObject* framebuffer = driver.framebufferObject();
    emit driver.renderControl()->renderRequested();
    emit driver.renderControl()->renderRequested();
    settle(driver);
    EXPECT_EQ(driver.renderCount(), renders + 1);
    EXPECT_EQ(frames.count(), 1);
    EXPECT_EQ(driver.framebufferObject(), framebuffer);
    const QImage picture = driver.framebufferObject()->toImage(true);
    EXPECT_EQ(picture.pixelColor(100, 60), QColor(255, 0, 0));

    // The same size: nothing; another: one new framebuffer and one frame.
    driver.setSize(QSize(100, 60));
    EXPECT_EQ(driver.renderCount(), renders + 1);
    EXPECT_EQ(driver.framebufferCount(), 1);
    driver.setSize(QSize(120, 60));
    EXPECT_EQ(driver.framebufferCount(), 2);
    EXPECT_EQ(driver.renderCount(), renders + 2);
    EXPECT_EQ(driver.framebufferObject()->size(), QSize(240, 120));
    EXPECT_DOUBLE_EQ(static_cast<QQuickItem*>(root.get())->width(), 120.0);
    EXPECT_DOUBLE_EQ(static_cast<QQuickItem*>(root.get())->height(), 60.0);
}

// The preview's own read-back gives the pixels Qt's toImage(true) gives, top
// row first, and its scaled frame is the one scaling toImage's would give.
TEST(OffscreenDeviceDriverOnDisplay, ReadsTheFramesPixelsAsToImageDoes)
{
    if (qEnvironmentVariable(Variable).isEmpty())
        GTEST_SKIP() << "run by OffscreenDeviceDriver.RendersOnAVirtualDisplay";
    QWidget host;
    QQmlEngine engine;
    OffscreenDeviceWindowDriver driver(&host);
    driver.setEngine(&engine);
    EXPECT_TRUE(driver.readFrame().isNull());
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick 2.15
Rectangle {
    gradient: Gradient { GradientStop { position: 0; color: "#203040" } GradientStop { position: 1; color: "#c08040" } }
    Rectangle { x: 10; y: 5; width: 60; height: 20; radius: 7; color: "#8000ff00" }
    Text { x: 12; y: 40; text: "Scene 7"; font.pixelSize: 13 }
    Rectangle { x: 0; y: 0; width: 101; height: 3; color: "#ffffff" }
}
)",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    driver.setRootItem(root.get());
    driver.setSize(QSize(101, 67));
    driver.setDevicePixelRatio(3.0);
    driver.initialise();
    ASSERT_TRUE(driver.hasSceneGraphContext());
    emit driver.renderControl()->sceneChanged();
    settle(driver);

    const QImage reference = driver.framebufferObject()->toImage(true);
    const QImage frame = driver.readFrame();
    ASSERT_EQ(frame.size(), QSize(303, 201));
    EXPECT_EQ(frame.convertToFormat(reference.format()), reference);
    // The white band at the top of the scene is the image's first rows.
    EXPECT_EQ(frame.pixelColor(150, 2), QColor(255, 255, 255));
    EXPECT_NE(frame.pixelColor(150, 200), QColor(255, 255, 255));

    for (const QSize shown : {QSize(77, 51), QSize(300, 199), QSize(41, 97)}) {
        const QImage displayed = DeviceSimulationView::frameForDisplay(frame, shown);
        EXPECT_EQ(displayed.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(displayed, reference.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
            << shown.width() << " x " << shown.height();
    }
}

TEST(OffscreenDeviceDriver, RendersOnAVirtualDisplay)
{
    if (!qEnvironmentVariable(Variable).isEmpty())
        GTEST_SKIP() << "inside the display run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir scratch;
    ASSERT_TRUE(TestSupport::runPictureTest(display, QString::fromLatin1(Variable), scratch.file(QStringLiteral("d-")),
                                            QStringLiteral("OffscreenDeviceDriverOnDisplay.*")));
}

// Without a display the driver renders nothing and says so.
TEST(OffscreenDeviceDriver, WithoutAContextNothingIsRendered)
{
    QWidget host;
    QQmlEngine engine;
    OffscreenDeviceWindowDriver driver(&host);
    driver.setEngine(&engine);
    QSignalSpy frames(&driver, &OffscreenDeviceWindowDriver::frameReady);
    driver.setSize(QSize(390, 844));
    EXPECT_EQ(driver.size(), QSize(390, 844));
    driver.setDevicePixelRatio(3.0);
    EXPECT_EQ(driver.deviceSize(), QSize(1170, 2532));
    EXPECT_EQ(driver.framebufferObject(), nullptr);
    EXPECT_EQ(frames.count(), 0);
}

} // namespace OffscreenDeviceDriverTestFile
