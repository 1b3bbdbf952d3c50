#pragma once

// The circular hue/saturation field of the colour picker: the angle is the hue
// (red straight up, growing clockwise), the distance from the centre the
// saturation, at full brightness. Reports hue in degrees and saturation 0..255.

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class HSPickerOverlay;
class QScreen;

class HSPicker : public QWidget
{
    Q_OBJECT

public:
    // Puts the mouse pointer at a global position on a screen. Tests replace
    // it: offscreen displays have no pointer to move.
    using CursorMover = std::function<void(QScreen*, const QPoint&)>;
    static void setCursorMover(CursorMover mover);

    explicit HSPicker(QWidget* parent = nullptr);
    ~HSPicker() override;

    virtual void setHueSaturation(uint hue, uint sat);
    void clearMarker();

    // Not owned; newest drawn first.
    void addOverlay(HSPickerOverlay* overlay);
    void removeOverlay(HSPickerOverlay* overlay);

    // The widget point of a hue in turns and a saturation 0..1.
    QPoint positionFor(float hue, float saturation) const;
    void emitSelection(bool finished);

    // -1 without marker.
    float hue() const { return m_hue; }
    float saturation() const { return m_saturation; }
    int radius() const { return m_radius; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

signals:
    void colourSelectInProgress(uint hue, uint sat);
    void colourSelectFinished(uint hue, uint sat);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuildDisc(int radius);
    void track(QMouseEvent* event, bool press);

    std::unique_ptr<std::pair<QPixmap, QPixmap>> m_disc;
    int m_radius = 0;
    bool m_painting = false;
    bool m_ignoreNextMove = false;
    float m_hue = -1.0f;
    float m_saturation = 0.0f;
    QList<HSPickerOverlay*> m_overlays;
};
