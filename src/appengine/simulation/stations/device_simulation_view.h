#pragma once

// The widget a simulated touch panel, phone or tablet is shown in: it loads
// one QML file into its own engine, lets the offscreen driver render it and
// paints each frame at the device's physical size on the screen it is on (a
// 5-inch panel measures 5 inches across). Mouse, wheel and focus input is
// mapped into the device's scene. A device larger than the room its screen
// leaves is shown scaled down to fit, keeping its shape; the scale is
// reported so that the window can say it. When the window moves to a screen of
// another density the new size waits until the window lies wholly on that
// screen with room for it, or until the user lets go of the window.

#include "models/device_screen_properties.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_enumerations.h"
#endif

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class OffscreenDeviceWindowDriver;
class QMouseEvent;
class QQmlComponent;
class QQmlEngine;
class QScreen;

class DeviceSimulationView : public QWidget
{
    Q_OBJECT

public:
    enum Status { Null = 0, Ready = 1, Loading = 2, Error = 3 };
    Q_ENUM(Status)

    explicit DeviceSimulationView(QWidget* parent = nullptr);
    ~DeviceSimulationView() override;

    QQmlEngine* engine() const { return m_engine.get(); }
    QObject* rootObject() const { return m_root.get(); }
    OffscreenDeviceWindowDriver& driver() const { return *m_driver; }
    void setSource(const QUrl& source);
    Status status() const;

    void setDeviceScreen(const DeviceScreenProperties& screen, Touch::Orientation orientation);
    void setOrientation(Touch::Orientation orientation);
    Touch::Orientation orientation() const { return m_orientation; }
    QSize displaySize() const { return m_displaySize; }
    const QImage& frame() const { return m_frame; }
    // A frame as the view shows it: smoothly scaled to the display size,
    // ignoring the aspect ratio, as premultiplied ARGB32.
    static QImage frameForDisplay(const QImage& frame, const QSize& displaySize);
    // The screen's physical density is unreliable on virtual displays: a set
    // value is used instead of every screen's own.
    void setDotsPerInchOverride(std::optional<double> dotsPerInch) { m_dpiOverride = dotsPerInch; }
    QSize physicalSize(const QScreen* screen, const QSize& logical) const;
    // The room the device may take is the screen's free area less the
    // reserved space (the window's title and tool bar); a set area replaces
    // the screen's free area.
    void setAvailableAreaOverride(std::optional<QSize> area) { m_areaOverride = area; }
    void setReservedSpace(const QSize& space) { m_reserved = space; }
    QSize reservedSpace() const { return m_reserved; }
    // A part of the screen the device keeps within besides the screen's free
    // area (the room a preview opened beside the main window's controls
    // takes); none: the screen's free area alone.
    void setRoomLimit(std::optional<QSize> room) { m_roomLimit = room; }
    // Fitted again to the room the screen leaves (after the reserved space changed).
    void refit();
    QSize availableRoom(const QScreen* screen) const;
    // The physical size, scaled down (keeping its shape) where the room is smaller.
    QSize fittedSize(const QScreen* screen, const QSize& logical) const;
    // The same, fitted into a room given whole (the reserved space is not
    // taken from it).
    QSize fittedSizeIn(const QScreen* screen, const QSize& logical, const QSize& room) const;
    // The shown size against the physical size: 1 at physical size, below 1
    // when scaled to fit.
    double scale() const { return m_scale; }

signals:
    void statusChanged(DeviceSimulationView::Status status);
    void scaleChanged(double scale);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void execute();
    void continueExecute();
    void reportErrors();
    void updateFrame();
    void updatePhysicalSize(const QSize& logical);
    void onScreenChanged(QScreen* screen);
    void onWindowMoved();
    void onWindowReleased();
    void setPendingSize(const QSize& size);
    void applyPendingSize();
    // Sets the shown size, and the scale it is of the physical size.
    void setDisplaySize(const QSize& size);
    QPointF mapToDevice(const QPointF& position) const;
    bool forwardMouse(QMouseEvent* event, QEvent::Type type);

    QImage m_frame;
    Touch::Orientation m_orientation = Touch::Orientation::Unspecified;
    double m_diagonal = 0.0;
    QSize m_displaySize{-1, -1};
    std::optional<QSize> m_pendingSize;
    std::optional<QRect> m_screenGeometry;
    std::optional<double> m_dpiOverride;
    std::optional<QSize> m_areaOverride;
    std::optional<QSize> m_roomLimit;
    QSize m_reserved{0, 0};
    double m_scale = 1.0;
    QUrl m_source;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<OffscreenDeviceWindowDriver> m_driver;
};
