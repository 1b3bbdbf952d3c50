// One frame of a station preview on a phone-sized device at three physical
// pixels per logical one (393 x 853 logical, 1179 x 2559 in the
// framebuffer): the Quick scene rendered offscreen with OpenGL, read back
// and smoothly scaled to the size shown on the desktop, as the preview does
// for every frame; then each stage apart, all in wall time (llvmpipe draws,
// and Qt scales large pictures, on threads of their own). Run on a display with Mesa's llvmpipe (QT_QPA_PLATFORM=xcb
// under Xvfb); without an OpenGL context the benchmark says so and skips.
// Target: under 33 ms per frame (30 frames a second).

#include "bench_main.h"

#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickRenderControl>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// A busy panel: a gradient, a grid of rounded buttons with text.
const char* const Scene = R"(
import QtQuick 2.15
Rectangle {
    gradient: Gradient { GradientStop { position: 0; color: "#203040" } GradientStop { position: 1; color: "#405060" } }
    Grid {
        anchors.centerIn: parent
        columns: 3; spacing: 12
        Repeater {
            model: 18
            Rectangle {
                width: 110; height: 80; radius: 12; color: index % 2 ? "#e0e0e0" : "#c08040"
                Text { anchors.centerIn: parent; text: "Scene " + index; font.pixelSize: 18 }
            }
        }
    }
}
)";

void BM_PhoneFrameRenderedReadAndScaled(benchmark::State& state)
{
    QWidget host;
    QQmlEngine engine;
    OffscreenDeviceWindowDriver driver(&host);
    driver.setEngine(&engine);
    QQmlComponent component(&engine);
    component.setData(Scene, QUrl());
    std::unique_ptr<QObject> root(component.create());
    driver.setRootItem(root.get());
    driver.setSize(QSize(393, 853));
    driver.setDevicePixelRatio(3.0);
    driver.initialise();
    if (!driver.hasSceneGraphContext() || !driver.framebufferObject()) {
        state.SkipWithError("no OpenGL context: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    const QSize shown(300, 651);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A scene change as the panel's content makes one.
        emit driver.renderControl()->sceneChanged();
        while (driver.renderPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QImage frame = DeviceSimulationView::frameForDisplay(driver.readFrame(), shown);
        benchmark::DoNotOptimize(frame.constBits());
    }
    // Wall time: llvmpipe renders on threads of its own and the frame waits
    // for them, so the main thread's processor time is only part of a frame.
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - begin;
    state.counters["wall_ms_per_frame"] =
        elapsed.count() / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_PhoneFrameRenderedReadAndScaled)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three stages of a frame apart, to show where its time goes.
struct PhoneScene {
    QWidget host;
    QQmlEngine engine;
    OffscreenDeviceWindowDriver driver{&host};
    std::unique_ptr<QObject> root;

    bool start()
    {
        driver.setEngine(&engine);
        QQmlComponent component(&engine);
        component.setData(Scene, QUrl());
        root.reset(component.create());
        driver.setRootItem(root.get());
        driver.setSize(QSize(393, 853));
        driver.setDevicePixelRatio(3.0);
        driver.initialise();
        return driver.hasSceneGraphContext() && driver.framebufferObject();
    }
};

void BM_PhoneFrameRenderOnly(benchmark::State& state)
{
    PhoneScene scene;
    if (!scene.start()) {
        state.SkipWithError("no OpenGL context: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    for (auto _ : state) {
        // The driver's coalescing wait and the render; glFinish so llvmpipe's
        // threads have finished the frame before the clock stops.
        emit scene.driver.renderControl()->sceneChanged();
        while (scene.driver.renderPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QOpenGLContext::currentContext()->functions()->glFinish();
    }
}
BENCHMARK(BM_PhoneFrameRenderOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhoneFrameReadBackOnly(benchmark::State& state)
{
    PhoneScene scene;
    if (!scene.start()) {
        state.SkipWithError("no OpenGL context: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    emit scene.driver.renderControl()->sceneChanged();
    while (scene.driver.renderPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (auto _ : state) {
        const QImage frame = scene.driver.readFrame();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PhoneFrameReadBackOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same pixels as Qt's own read-back gives them, for comparison.
void BM_PhoneFrameToImageOnly(benchmark::State& state)
{
    PhoneScene scene;
    if (!scene.start()) {
        state.SkipWithError("no OpenGL context: run on a display with Mesa (xcb under Xvfb)");
        return;
    }
    emit scene.driver.renderControl()->sceneChanged();
    while (scene.driver.renderPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (auto _ : state) {
        const QImage frame = scene.driver.framebufferObject()->toImage(true);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PhoneFrameToImageOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhoneFrameSmoothScaleOnly(benchmark::State& state)
{
    QImage frame(QSize(1179, 2559), QImage::Format_RGBA8888_Premultiplied);
    frame.fill(QColor(64, 80, 96));
    for (auto _ : state) {
        const QImage shown = DeviceSimulationView::frameForDisplay(frame, QSize(300, 651));
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_PhoneFrameSmoothScaleOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
