/*
 * Runs a Qt Quick scene with its own render control, OpenGL context and offscreen surface, and
 * hands finished frames back as images. setEngine connects the signals and has to come before
 * initialise, because starting the scene graph is what makes the render target and asks for the
 * first frame. From then on a change in the scene starts a short timer, the timer calls render,
 * and frameReady tells listeners that readFrame has new pixels. A new size or ratio goes through
 * refresh, which rebuilds the target, resizes the items and draws without waiting. Without a
 * framebuffer, rendering and reading do nothing.
 */
#include "appengine/simulation/stations/offscreen_device_window_driver.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQmlEngine>
#include <QQuickGraphicsDevice>
#include <QQuickItem>
#include <QQuickOpenGLUtils>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

// The window is constructed with the render control, so m_renderControl has to stay declared
// before m_window.
OffscreenDeviceWindowDriver::OffscreenDeviceWindowDriver(QWidget* widget, QObject* parent)
    : QObject(parent)
    , m_widget(widget)
    , m_renderControl(std::make_unique<QQuickRenderControl>())
    , m_window(std::make_unique<QQuickWindow>(m_renderControl.get()))
{
}

OffscreenDeviceWindowDriver::~OffscreenDeviceWindowDriver()
{
    // OpenGL resources must be freed with their context current, so this comes before the resets.
    // The resets also fix the order: left to the members' own destruction, the window would go
    // before its render control.
    const bool current = m_context && m_context->makeCurrent(m_surface.get());
    m_renderControl.reset();
    m_window.reset();
    m_framebuffer.reset();
    if (current)
        m_context->doneCurrent();
}

void OffscreenDeviceWindowDriver::setEngine(QQmlEngine* engine)
{
    if (engine && !engine->incubationController())
        engine->setIncubationController(m_window->incubationController());
    // The first frame is drawn as soon as there is somewhere to draw it:
    // nothing else asks for one when the scene was complete before.
    connect(m_window.get(), &QQuickWindow::sceneGraphInitialized, this, [this] {
        createRenderTarget();
        m_renderTimer.start();
    });
    // The framebuffer goes with the scene graph; render and readFrame then return early until
    // createRenderTarget makes another.
    connect(m_window.get(), &QQuickWindow::sceneGraphInvalidated, this, [this] { m_framebuffer.reset(); });
    connect(m_renderControl.get(), &QQuickRenderControl::renderRequested, this,
            &OffscreenDeviceWindowDriver::scheduleRender);
    connect(m_renderControl.get(), &QQuickRenderControl::sceneChanged, this,
            &OffscreenDeviceWindowDriver::scheduleRender);
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setInterval(CoalesceMs);
    connect(&m_renderTimer, &QTimer::timeout, this, &OffscreenDeviceWindowDriver::render);
}

void OffscreenDeviceWindowDriver::setRootItem(QObject* root)
{
    m_root = qobject_cast<QQuickItem*>(root);
    if (m_root)
        m_root->setParentItem(m_window->contentItem());
}

QSize OffscreenDeviceWindowDriver::size() const
{
    if (m_size)
        return *m_size;
    return m_widget ? m_widget->size() : QSize();
}

double OffscreenDeviceWindowDriver::devicePixelRatio() const
{
    if (m_ratio)
        return *m_ratio;
    // A top-level widget has no window handle until its native window exists; until then the ratio
    // is 1.
    const QWidget* top = m_widget ? m_widget->window() : nullptr;
    const QScreen* screen = top && top->windowHandle() ? top->windowHandle()->screen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

QSize OffscreenDeviceWindowDriver::deviceSize() const
{
    // Rounded, not cut off: 333 logical pixels at a ratio of 1.5 are 499.5 and become 500, where a
    // plain cast would give 499.
    const QSize logical = size();
    const double ratio = devicePixelRatio();
    return QSize(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
}

void OffscreenDeviceWindowDriver::setSize(const QSize& size)
{
    // Compared with the override alone, so the first call refreshes even when it names the size
    // the widget already has.
    if (m_size && *m_size == size)
        return;
    m_size = size;
    refresh();
}

void OffscreenDeviceWindowDriver::setDevicePixelRatio(double ratio)
{
    if (m_ratio && qFuzzyCompare(*m_ratio, ratio))
        return;
    m_ratio = ratio;
    refresh();
}

bool OffscreenDeviceWindowDriver::sendEvent(QEvent* event)
{
    return QCoreApplication::sendEvent(m_window.get(), event);
}

bool OffscreenDeviceWindowDriver::hasSceneGraphContext() const
{
    QSGRendererInterface* renderer = m_window->rendererInterface();
    return renderer && renderer->getResource(m_window.get(), QSGRendererInterface::OpenGLContextResource);
}

bool OffscreenDeviceWindowDriver::makeCurrent()
{
    return m_context && m_surface && m_context->makeCurrent(m_surface.get());
}

// A running timer is not restarted, so a steady stream of changes cannot put a frame off: requests
// at 0, 2 and 4 ms share the frame due at 5 ms.
void OffscreenDeviceWindowDriver::scheduleRender()
{
    // Changes before the scene graph exists are drawn by its first frame.
    if (!m_renderTimer.isActive() && hasSceneGraphContext())
        m_renderTimer.start();
}

void OffscreenDeviceWindowDriver::render()
{
    if (!hasSceneGraphContext()) {
        qDebug("OffscreenDeviceWindowDriver: Attempting to render scene with no context");
        return;
    }
    if (!m_framebuffer || !makeCurrent())
        return;
    // The order is fixed: polishing settles the items' layout, sync carries their state into the
    // scene graph, and only then can render draw it.
    m_renderControl->beginFrame();
    m_renderControl->polishItems();
    m_renderControl->sync();
    m_renderControl->render();
    m_renderControl->endFrame();
    QQuickOpenGLUtils::resetOpenGLState();
    m_context->functions()->glFlush();
    // Counted before the signal, so a slot that reads renderCount already sees this frame
    // included.
    ++m_renders;
    emit frameReady();
}

QImage OffscreenDeviceWindowDriver::readFrame()
{
    if (!m_framebuffer || !makeCurrent())
        return {};
    // A multisampled buffer must be resolved first, which toImage does.
    if (m_framebuffer->format().samples() != 0 || m_context->isOpenGLES())
        return m_framebuffer->toImage(true);
    const QSize size = m_framebuffer->size();
    QImage frame(size, QImage::Format_RGBA8888_Premultiplied);
    if (frame.isNull())
        return {};
    // Mesa can hand the rows over top first itself (GL_MESA_pack_invert).
    constexpr GLenum PackInvertMesa = 0x8758;
    const bool inverted = m_context->hasExtension(QByteArrayLiteral("GL_MESA_pack_invert"));
    QOpenGLFunctions* gl = m_context->functions();
    m_framebuffer->bind();
    // RGBA rows are four bytes a pixel, so they match QImage's 32-bit aligned scan lines without
    // padding: 3 pixels take 12 bytes in both.
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (inverted)
        gl->glPixelStorei(PackInvertMesa, GL_TRUE);
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    // The pack setting stays with the context, so it is put back or later reads would come out
    // upside down.
    if (inverted)
        gl->glPixelStorei(PackInvertMesa, GL_FALSE);
    m_framebuffer->release();
    if (inverted)
        return frame;
    // OpenGL returns the bottom row first, so the image is flipped vertically only; moving it in
    // allows the flip to reuse its memory.
    return std::move(frame).mirrored(false, true);
}

void OffscreenDeviceWindowDriver::initialise()
{
    // Noted before anything is created: a scene graph that already runs must not be initialised a
    // second time below.
    const bool hadContext = hasSceneGraphContext();
    if (!m_context) {
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(m_window->requestedFormat());
        if (!context->create())
            return;
        // Stored only once creation succeeded, so after a failure m_context stays null and the
        // next call tries again.
        m_context = std::move(context);
        m_surface = std::make_unique<QOffscreenSurface>();
        m_surface->setFormat(m_context->format());
        m_surface->create();
    }
    if (!makeCurrent() || hadContext)
        return;
    // The window must be given the context before initialize, or the scene graph would set up a
    // graphics device of its own.
    m_window->setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(m_context.get()));
    m_renderControl->initialize();
}

void OffscreenDeviceWindowDriver::createRenderTarget()
{
    const QSize logical = size();
    if (logical.width() < 1 || logical.height() < 1 || !makeCurrent())
        return;
    const QSize device = deviceSize();
    // A buffer of the right pixel size is reused, but the target below is set anyway, since the
    // ratio may differ.
    if (!m_framebuffer || m_framebuffer->size() != device) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        m_framebuffer = std::make_unique<QOpenGLFramebufferObject>(device, format);
        ++m_framebuffers;
    }
    QQuickRenderTarget target =
        QQuickRenderTarget::fromOpenGLTexture(m_framebuffer->texture(), device, m_framebuffer->format().samples());
    // With the ratio set, a buffer of 600 x 450 pixels at 1.5 shows a scene of 400 x 300 logical
    // units.
    target.setDevicePixelRatio(devicePixelRatio());
    m_window->setRenderTarget(target);
}

void OffscreenDeviceWindowDriver::refresh()
{
    // The old buffer is dropped even if its size would still fit. When the new size is empty none
    // replaces it, and render then draws nothing.
    if (m_context && makeCurrent()) {
        m_framebuffer.reset();
        createRenderTarget();
        m_context->doneCurrent();
    }
    if (m_root) {
        updateItemSizes();
        // Before the scene graph exists there is nothing to draw with; the
        // new size shows in the first frame once it does.
        if (hasSceneGraphContext())
            render();
    }
}

void OffscreenDeviceWindowDriver::updateItemSizes()
{
    const QSizeF wanted(size());
    // qFuzzyCompare is of no use when one value is zero, hence the 1.0 added to both sides. The
    // caller has checked that m_root is set.
    const bool sameWidth = qFuzzyCompare(wanted.width() + 1.0, m_root->width() + 1.0);
    const bool sameHeight = qFuzzyCompare(wanted.height() + 1.0, m_root->height() + 1.0);
    if (sameWidth && sameHeight)
        return;
    QQuickItem* content = m_window->contentItem();
    // When both sides change they are set together, so the scene is not laid out at a mixed size;
    // otherwise only the side that differs is touched.
    if (!sameWidth && !sameHeight) {
        m_window->resize(wanted.toSize());
        content->setSize(wanted);
        m_root->setSize(wanted);
    } else if (!sameHeight) {
        m_window->setHeight(qRound(wanted.height()));
        content->setHeight(wanted.height());
        m_root->setHeight(wanted.height());
    } else {
        m_window->setWidth(qRound(wanted.width()));
        content->setWidth(wanted.width());
        m_root->setWidth(wanted.width());
    }
}
