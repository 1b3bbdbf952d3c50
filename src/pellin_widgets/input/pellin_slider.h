#pragma once

// The library's slider: it can carry a default value, marked by a thin line
// across the groove, snapped to while the handle is dragged near it (unless Alt
// is held) and restored by a double click on the handle; and it has a cleared
// state, without handle, for a selection whose values differ.

#include <QSlider>
#include <QString>

#include <climits>

class PellinSlider : public QSlider
{
    Q_OBJECT

public:
    static constexpr int NoDefault = INT_MIN;

    explicit PellinSlider(QWidget* parent = nullptr);

    int getDefaultValue() const { return m_defaultValue; }
    void setDefaultValue(int value);
    void resetToDefaultValue();

    bool isCleared() const { return m_cleared; }
    // Hides the handle until the next value change.
    void clear();
    void setCleared(bool cleared);

    const QString& getHandleToolTip() const { return m_handleToolTip; }
    void setHandleToolTip(const QString& text) { m_handleToolTip = text; }

    // The value for the handle's start at this pixel along the slider; snap
    // lets a position near the default's give exactly the default.
    int valueAtPixel(int position, bool snap);
    // The pixel along the slider of the handle's start at the default value;
    // -1 without a default inside the range.
    int defaultPosition();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    struct Geometry
    {
        int start = 0;
        int end = 0;
        int handleLength = 0;
        bool upsideDown = false;
    };
    Geometry geometry() const;
    int along(const QPoint& point) const;
    QRect handleRect() const;
    void applyStatusTip();
    void enterCleared();

    QString m_handleToolTip;
    int m_defaultValue = NoDefault;
    bool m_cleared = false;
    int m_pressedControl = 0; // QStyle::SubControl
    int m_clickOffset = 0;
    int m_defaultPosition = -1;
};
