#pragma once

// Renders one Qt Quick scene (a simulated touch panel's interface) with
// OpenGL into a framebuffer object no screen shows, for the device view to
// copy and paint. Render requests within 5 ms make one frame; the
// framebuffer is kept while its size still fits the scene's size and ratio.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <memory>
#include <optional>

class QEvent;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QQmlEngine;
class QQuickItem;
class QQuickRenderControl;
class QQuickWindow;
class QWidget;

class OffscreenDeviceWindowDriver : public QObject
{
    Q_OBJECT

public:
    static constexpr int CoalesceMs = 5;

    explicit OffscreenDeviceWindowDriver(QWidget* widget, QObject* parent = nullptr);
    ~OffscreenDeviceWindowDriver() override;

    // Once, right after construction, with the engine that creates the scene.
    void setEngine(QQmlEngine* engine);
    void setRootItem(QObject* root);
    // Creates the OpenGL objects and starts the scene graph; asked again
    // later when the context cannot be created.
    void initialise();

    // The scene's logical size: the override, else the widget's size.
    QSize size() const;
    // The override, else the ratio of the widget's screen.
    double devicePixelRatio() const;
    QSize deviceSize() const;
    void setSize(const QSize& size);
    void setDevicePixelRatio(double ratio);

    bool sendEvent(QEvent* event);
    bool hasSceneGraphContext() const;
    QOpenGLFramebufferObject* framebufferObject() const { return m_framebuffer.get(); }
    // The framebuffer's pixels, top row first: the pixels toImage(true)
    // gives, in OpenGL's own byte order (RGBA8888, premultiplied). Reading
    // in the order the framebuffer stores spares the driver a conversion
    // and the flip a second pass, each a copy of millions of pixels a
    // frame. A null image without a framebuffer.
    QImage readFrame();
    QQuickWindow* quickWindow() const { return m_window.get(); }
    QQuickRenderControl* renderControl() const { return m_renderControl.get(); }
    // A render is waiting for the coalescing interval to end.
    bool renderPending() const { return m_renderTimer.isActive(); }
    // Frames rendered and framebuffers made so far, for the curious.
    int renderCount() const { return m_renders; }
    int framebufferCount() const { return m_framebuffers; }

signals:
    void frameReady();

private:
    void scheduleRender();
    void render();
    void createRenderTarget();
    void refresh();
    void updateItemSizes();
    bool makeCurrent();

    std::optional<double> m_ratio;
    std::optional<QSize> m_size;
    QWidget* m_widget = nullptr;
    QPointer<QQuickItem> m_root;
    std::unique_ptr<QQuickRenderControl> m_renderControl;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    QTimer m_renderTimer;
    int m_renders = 0;
    int m_framebuffers = 0;
};
