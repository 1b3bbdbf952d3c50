// A touch station's preview opening on the application's own theme: the
// station's record handed to the touch runtime (two spaces, every page kind
// turned on), the theme's window made in the QML engine and its first frame
// drawn offscreen with OpenGL on a Touch 8's screen (1024 x 768) and read
// back, as the preview window does once it has shown. Target: under 500 ms.
//
// A press on a scene button of the drawn preview, through the device's Quick
// window, to the request the station sends its controller. Target: under
// 100 ms (the scene's own fade then follows in the engine).
//
// Run on a display with Mesa's llvmpipe (QT_QPA_PLATFORM=xcb under Xvfb);
// without an OpenGL context the benchmarks say so and skip.

#include "bench_main.h"

#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "touch/app_engine.h"
#include "touch/every_page_project.h"
#include "touch/recording_comms.h"
#include "touch/theme_library.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace {

// The preview's scene: a container the runtime fills, drawn by the driver.
struct Preview
{
    QTemporaryDir cache;
    Touch::ThemeLibrary themes{false, cache.path()};
    QWidget host;
    QQmlEngine engine;
    OffscreenDeviceWindowDriver driver{&host};
    std::unique_ptr<QObject> root;
    std::shared_ptr<TouchTest::RecordingComms> comms = std::make_shared<TouchTest::RecordingComms>();
    std::unique_ptr<Touch::AppEngine> runtime;

    bool start()
    {
        themes.loadThemeFolder(QStringLiteral(STANDARD_THEME_DIR));
        driver.setEngine(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem {}", QUrl());
        root.reset(component.create());
        driver.setRootItem(root.get());
        driver.setSize(QSize(1024, 768));
        driver.setDevicePixelRatio(1.0);
        driver.initialise();
        runtime = std::make_unique<Touch::AppEngine>(engine, themes);
        runtime->setThemeContentContainer(qobject_cast<QQuickItem*>(root.get()));
        runtime->setCommsInterface(comms, nullptr);
        return driver.hasSceneGraphContext() && driver.framebufferObject() && themes.contains(TouchTest::StandardThemeUuid);
    }
    void drawFrame()
    {
        emit driver.renderControl()->sceneChanged();
        while (driver.renderPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(driver.readFrame().constBits());
    }
    QQuickItem* button(const QString& text) const
    {
        std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
            if (!item || !item->isVisible())
                return nullptr;
            if (item->objectName() == QStringLiteral("sceneButton") && item->property("text").toString() == text)
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = find(child))
                    return found;
            return nullptr;
        };
        return find(runtime->themeContent());
    }
};

void BM_StandardThemeOpensToItsFirstFrame(benchmark::State& state)
{
    Preview preview;
    if (!preview.start()) {
        state.SkipWithError("no OpenGL context or no standard theme: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<Touch::ProjectData> data = TouchTest::everyPage();
        if (!preview.runtime->setProjectData(data, QByteArray())) {
            state.SkipWithError("the standard theme did not load");
            return;
        }
        preview.drawFrame();
        state.PauseTiming();
        preview.runtime->clearProject();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StandardThemeOpensToItsFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScenePressToItsRequest(benchmark::State& state)
{
    Preview preview;
    std::unique_ptr<Touch::ProjectData> data = TouchTest::everyPage();
    if (!preview.start() || !preview.runtime->setProjectData(data, QByteArray())) {
        state.SkipWithError("no OpenGL context or no standard theme: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    preview.drawFrame();
    QQuickItem* blue = preview.button(QStringLiteral("Lobby Blue"));
    if (!blue) {
        state.SkipWithError("the welcome page shows no scene button");
        return;
    }
    const QPointF centre = blue->mapToScene(QPointF(blue->width() / 2, blue->height() / 2));
    QQuickWindow* window = preview.driver.quickWindow();
    for (auto _ : state) {
        const qsizetype before = preview.comms->sent.size();
        QMouseEvent press(QEvent::MouseButtonPress, centre, centre, centre, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, centre, centre, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(window, &release);
        // The press lit the button: the frame that shows it is part of the answer.
        preview.drawFrame();
        if (preview.comms->sent.size() != before + 1 || !preview.comms->sent.last().startsWith(QStringLiteral("scene "))) {
            state.SkipWithError("the press sent no scene request");
            return;
        }
    }
}
BENCHMARK(BM_ScenePressToItsRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
