/*
 * Shows a QML scene as it would look on a real device: the scene is rendered offscreen by the
 * driver, and each finished frame is scaled to the device's physical size on the current screen
 * and painted. Loading runs from the source through the component to the root item handed to the
 * driver. Sizes flow from the logical size and diagonal through the room left on the screen to the
 * fixed widget size. When the window crosses to another screen the new size is held as pending
 * until the window fits there or is let go. Mouse, wheel and focus events go the other way, with
 * positions mapped back to device coordinates.
 */
#include "appengine/simulation/stations/device_simulation_view.h"

#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "touch/touch_page_types.h"

#include <QDebug>
#include <QMessageLogger>
#include <QMouseEvent>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

DeviceSimulationView::DeviceSimulationView(QWidget* parent)
    : QWidget(parent)
    , m_engine(std::make_unique<QQmlEngine>())
    , m_driver(std::make_unique<OffscreenDeviceWindowDriver>(this))
{
    // Without tracking, moves would arrive only while a button is down, and the scene would see no
    // hovering.
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::WheelFocus);
    m_driver->setEngine(m_engine.get());
    connect(m_driver.get(), &OffscreenDeviceWindowDriver::frameReady, this, &DeviceSimulationView::updateFrame);
}

DeviceSimulationView::~DeviceSimulationView()
{
    // The driver holds pointers to the root item and the engine, so it goes first, while both
    // still exist.
    m_driver.reset();
    m_component.reset();
    m_root.reset();
}

// Loading the scene.

void DeviceSimulationView::setSource(const QUrl& source)
{
    m_source = source;
    execute();
}

void DeviceSimulationView::execute()
{
    // The old scene goes before the new one loads; with an empty source nothing follows and
    // status() is Null.
    m_root.reset();
    m_component.reset();
    if (m_source.isEmpty())
        return;
    // A local source is usually ready at once, while a remote one may still be loading, and then
    // the signal carries on the work.
    m_component = std::make_unique<QQmlComponent>(m_engine.get(), m_source);
    if (!m_component->isLoading())
        continueExecute();
    else
        connect(m_component.get(), &QQmlComponent::statusChanged, this, &DeviceSimulationView::continueExecute);
}

void DeviceSimulationView::continueExecute()
{
    // One load continues once only, so later status changes must not create a second root; after a
    // direct call there is simply nothing to disconnect.
    disconnect(m_component.get(), &QQmlComponent::statusChanged, this, &DeviceSimulationView::continueExecute);
    if (m_component->isError())
        return reportErrors();
    std::unique_ptr<QObject> object(m_component->create());
    // Creating the object can fail although the component compiled, hence the second check.
    if (m_component->isError())
        return reportErrors();
    // A root of another kind, such as a Window, is destroyed on return and m_root stays null,
    // which status() turns into Error.
    if (qobject_cast<QQuickItem*>(object.get())) {
        m_root = std::move(object);
        m_driver->setRootItem(m_root.get());
    }
    emit statusChanged(status());
}

void DeviceSimulationView::reportErrors()
{
    for (const QQmlError& error : m_component->errors()) {
        // The logger keeps only the raw pointer, so the bytes need a named variable that lives
        // until the message is written.
        const QByteArray file = error.url().toString().toLatin1();
        QMessageLogger(file.constData(), error.line(), nullptr).warning().noquote() << error.toString();
    }
    emit statusChanged(status());
}

DeviceSimulationView::Status DeviceSimulationView::status() const
{
    if (!m_component)
        return Null;
    // The component alone would still say Ready here, though there is no item to show.
    if (m_component->isReady() && !m_root)
        return Error;
    // The cast relies on Status having the same values as QQmlComponent::Status.
    return Status(m_component->status());
}

// Frames.

void DeviceSimulationView::updateFrame()
{
    QOpenGLFramebufferObject* framebuffer = m_driver->framebufferObject();
    // Frames arriving while hidden are dropped without being read back; showEvent fetches the
    // current one.
    if (!isVisible() || !framebuffer || !m_displaySize.isValid())
        return;
    m_frame = frameForDisplay(m_driver->readFrame(), m_displaySize);
    update();
}

QImage DeviceSimulationView::frameForDisplay(const QImage& frame, const QSize& displaySize)
{
    // Smooth scaling treats the four channels alike, so scaling in the
    // framebuffer's byte order and converting the small result gives the
    // same pixels as converting the large frame first.
    return frame.scaled(displaySize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DeviceSimulationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

void DeviceSimulationView::resizeEvent(QResizeEvent*)
{
    if (!m_driver->hasSceneGraphContext())
        m_driver->initialise();
    updateFrame();
}

void DeviceSimulationView::showEvent(QShowEvent*)
{
    // Before the first show there may have been no native window, and so no screen to work out a
    // size from.
    if (m_displaySize.isValid())
        updateFrame();
    else
        updatePhysicalSize(m_driver->size());
}

// Physical size.

QSize DeviceSimulationView::physicalSize(const QScreen* screen, const QSize& logical) const
{
    // Solves the diagonal for the height: with a = width / height, diagonal = height * sqrt(a * a
    // + 1). An 800 x 600 device of 10 inches at 100 dots per inch has a = 1.333, a height of 1000
    // / 1.667 = 600 and a width of 800. Without a screen or a logical height the present display
    // size stands.
    if (!screen || logical.height() <= 0)
        return m_displaySize;
    const double a = double(logical.width()) / logical.height();
    const double p = m_dpiOverride ? *m_dpiOverride : screen->physicalDotsPerInch();
    const double height = m_diagonal * p / std::sqrt(a * a + 1.0);
    return QSize(int(std::lround(a * height)), int(std::lround(height)));
}

QSize DeviceSimulationView::availableRoom(const QScreen* screen) const
{
    // An area of 1920 x 1040 with a limit of 800 x 1200 and 20 x 60 reserved leaves 780 x 980. The
    // result is at least 1 x 1 when an area is known, and invalid when none is, which fittedSizeIn
    // takes as no limit.
    QSize area = m_areaOverride ? *m_areaOverride : screen ? screen->availableGeometry().size() : QSize();
    if (area.isValid() && m_roomLimit)
        area = area.boundedTo(*m_roomLimit);
    return area.isValid() ? (area - m_reserved).expandedTo(QSize(1, 1)) : QSize();
}

QSize DeviceSimulationView::fittedSize(const QScreen* screen, const QSize& logical) const
{
    return fittedSizeIn(screen, logical, availableRoom(screen));
}

QSize DeviceSimulationView::fittedSizeIn(const QScreen* screen, const QSize& logical, const QSize& room) const
{
    const QSize physical = physicalSize(screen, logical);
    // A device is only ever shrunk to the room, never enlarged to fill it.
    if (physical.isEmpty() || !room.isValid()
        || (physical.width() <= room.width() && physical.height() <= room.height()))
        return physical;
    // 800 x 600 in a room of 400 x 400 becomes 400 x 300; the lower bound keeps a very narrow
    // device from losing a side to rounding.
    return physical.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void DeviceSimulationView::setDisplaySize(const QSize& size)
{
    // Stored before anything else: physicalSize falls back on it without a screen, giving a scale
    // of 1, and the resize event set off by setFixedSize draws the frame at this size. A device of
    // 800 physical pixels shown 400 wide has a scale of 0.5.
    m_displaySize = size;
    const QWindow* handle = window()->windowHandle();
    const QSize physical = physicalSize(handle ? handle->screen() : nullptr, m_driver->size());
    const double scale = physical.width() > 0 ? std::min(1.0, double(size.width()) / physical.width()) : 1.0;
    setFixedSize(size);
    if (scale != m_scale) {
        m_scale = scale;
        emit scaleChanged(scale);
    }
}

void DeviceSimulationView::updatePhysicalSize(const QSize& logical)
{
    const QWindow* handle = window()->windowHandle();
    if (!handle)
        return;
    const QSize size = fittedSize(handle->screen(), logical);
    // No screen diagonal yet (or no logical size): nothing to show at size.
    if (size.isEmpty() || size == m_displaySize)
        return;
    setDisplaySize(size);
    updateFrame();
}

void DeviceSimulationView::refit()
{
    updatePhysicalSize(m_driver->size());
}

void DeviceSimulationView::setDeviceScreen(const DeviceScreenProperties& screen, Touch::Orientation orientation)
{
    // The diagonal and the driver's size must be set before updatePhysicalSize, which reads the
    // one for the fit and the other for the scale.
    m_orientation = orientation;
    m_diagonal = screen.diagonal;
    const QSize oriented = Touch::orientedSize(screen.size, orientation);
    m_driver->setSize(oriented);
    m_driver->setDevicePixelRatio(screen.devicePixelRatio);
    updatePhysicalSize(oriented);
}

void DeviceSimulationView::setOrientation(Touch::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    const QSize oriented = Touch::orientedSize(m_driver->size(), orientation);
    m_driver->setSize(oriented);
    updatePhysicalSize(oriented);
}

// Following the window across screens.

bool DeviceSimulationView::event(QEvent* event)
{
    // By the time the widget is polished for showing, its window can have a native handle to
    // follow. Polishing may happen again, so the connections are unique and the filter is removed
    // before it is installed.
    if (event->type() != QEvent::Polish)
        return QWidget::event(event);
    if (QWindow* handle = window()->windowHandle()) {
        connect(handle, &QWindow::screenChanged, this, &DeviceSimulationView::onScreenChanged, Qt::UniqueConnection);
        connect(handle, &QWindow::xChanged, this, &DeviceSimulationView::onWindowMoved, Qt::UniqueConnection);
        connect(handle, &QWindow::yChanged, this, &DeviceSimulationView::onWindowMoved, Qt::UniqueConnection);
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
    }
    event->accept();
    return true;
}

void DeviceSimulationView::onScreenChanged(QScreen* screen)
{
    if (!screen)
        return;
    // Kept for onWindowMoved and onWindowReleased, which check the grown window against this
    // screen.
    m_screenGeometry = screen->geometry();
    if (!isVisible()) {
        setFixedSize(m_displaySize);
        return;
    }
    setPendingSize(fittedSize(screen, Touch::orientedSize(m_driver->size(), m_orientation)));
}

void DeviceSimulationView::setPendingSize(const QSize& size)
{
    // Dragging to another screen and back again makes the target equal to the present size, so the
    // pending change is dropped and nothing is resized.
    if (!m_pendingSize) {
        if (size != m_displaySize)
            m_pendingSize = size;
        return;
    }
    if (size == m_displaySize) {
        m_pendingSize.reset();
        m_screenGeometry.reset();
    } else {
        m_pendingSize = size;
    }
}

void DeviceSimulationView::onWindowMoved()
{
    const QWindow* handle = window()->windowHandle();
    if (!m_screenGeometry || !m_pendingSize || !handle)
        return;
    // The frame must lie wholly on the new screen both as it is and as it will be. Growing from
    // 420 to 620 wide on a screen 1920 wide starting at 0, it waits at x = 1400 and is applied at
    // x = 1300.
    const QRect frame = handle->frameGeometry();
    const QSize growth = *m_pendingSize - m_displaySize;
    const QRect grown = frame.adjusted(0, 0, growth.width(), growth.height());
    if (m_screenGeometry->intersected(frame) == frame && m_screenGeometry->intersected(grown) == grown)
        applyPendingSize();
}

bool DeviceSimulationView::eventFilter(QObject* watched, QEvent* event)
{
    const QWindow* handle = window()->windowHandle();
    // Letting go of the title bar ends a mouse drag, and a key release ends a move by keyboard;
    // the event itself still goes on to the window.
    if (watched == handle
        && (event->type() == QEvent::NonClientAreaMouseButtonRelease || event->type() == QEvent::KeyRelease))
        onWindowReleased();
    return QWidget::eventFilter(watched, event);
}

void DeviceSimulationView::onWindowReleased()
{
    QWindow* handle = window()->windowHandle();
    if (!m_pendingSize || !handle)
        return;
    if (m_screenGeometry && m_pendingSize->width() > m_displaySize.width()) {
        const QSize growth = *m_pendingSize - m_displaySize;
        const QRect grown = handle->frameGeometry().adjusted(0, 0, growth.width(), growth.height());
        const QRect inside = grown.intersected(*m_screenGeometry);
        if (inside != grown) {
            // Moving the window would emit xChanged or yChanged, and onWindowMoved could then
            // apply and clear the pending size before the call below reads it.
            const bool blocked = handle->blockSignals(true);
            // A grown frame of 620 at x = 1500 has only 420 inside a screen 1920 wide, so the
            // window moves left by 200.
            if (inside.width() < grown.width())
                handle->setX(handle->x() + inside.width() - grown.width());
            if (inside.height() < grown.height())
                handle->setY(handle->y() + inside.height() - grown.height());
            handle->blockSignals(blocked);
        }
    }
    applyPendingSize();
}

void DeviceSimulationView::applyPendingSize()
{
    // Callers must have checked that a size is pending. It is copied and cleared first, so a move
    // signalled during the resize finds nothing left to apply.
    const QSize size = *m_pendingSize;
    m_pendingSize.reset();
    m_screenGeometry.reset();
    setDisplaySize(size);
    updateFrame();
}

// Input.

QPointF DeviceSimulationView::mapToDevice(const QPointF& position) const
{
    // For a device of 1600 x 1200 shown at 400 x 300, the point (100, 60) becomes (400, 240).
    const QSize device = m_driver->size();
    const QSize shown = m_displaySize.isValid() ? m_displaySize : size();
    if (shown.width() <= 0 || shown.height() <= 0)
        return position;
    return QPointF(position.x() * device.width() / shown.width(), position.y() * device.height() / shown.height());
}

bool DeviceSimulationView::forwardMouse(QMouseEvent* event, QEvent::Type type)
{
    const QPointF mapped = mapToDevice(event->position());
    QMouseEvent forwarded(type, mapped, mapped, event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers(), event->source(), QPointingDevice::primaryPointingDevice());
    m_driver->sendEvent(&forwarded);
    // The scene's answer goes back to the widget event, so a press no item takes can pass on to
    // the parent widget.
    return forwarded.isAccepted();
}

void DeviceSimulationView::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(forwardMouse(event, event->type()));
}

void DeviceSimulationView::mouseReleaseEvent(QMouseEvent* event)
{
    event->setAccepted(forwardMouse(event, event->type()));
}

void DeviceSimulationView::mouseMoveEvent(QMouseEvent* event)
{
    event->setAccepted(forwardMouse(event, event->type()));
}

void DeviceSimulationView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A widget gets the double click in place of the second press, while a Qt Quick scene expects
    // that press first and the double click after it.
    event->setAccepted(forwardMouse(event, QEvent::MouseButtonPress));
    forwardMouse(event, QEvent::MouseButtonDblClick);
}

void DeviceSimulationView::wheelEvent(QWheelEvent* event)
{
    // Only the position is mapped; the scroll distances reach the scene unscaled.
    const QPointF mapped = mapToDevice(event->position());
    QWheelEvent forwarded(mapped, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                          event->modifiers(), event->phase(), event->inverted(), event->source(),
                          QPointingDevice::primaryPointingDevice());
    m_driver->sendEvent(&forwarded);
}

void DeviceSimulationView::focusInEvent(QFocusEvent* event)
{
    // Focus carries no position to map, so the event is passed on itself, letting the scene follow
    // the widget's focus.
    m_driver->sendEvent(event);
}

void DeviceSimulationView::focusOutEvent(QFocusEvent* event)
{
    m_driver->sendEvent(event);
}
