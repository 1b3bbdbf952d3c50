#pragma once

// The ruler a plan view shows along its top or left edge: numbers at the grid
// spacing, at a density that keeps them apart, counted from the scene
// rectangle's start, and a box with the pointer's scene coordinate. The view
// feeds it everything; it knows nothing of the scene.

#include <QString>
#include <QWidget>

#include <cfloat>
#include <vector>

class PlanRulerWidget : public QWidget
{
public:
    // The marker value that shows no marker box.
    static constexpr double NoMarker = DBL_MIN;

    struct Label
    {
        double position; // along the ruler, in pixels
        QString text;
    };

    PlanRulerWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Ruler positions (viewport pixels) of the scene rectangle's start and end.
    void setRange(double start, double end);
    void setPixelsPerUnit(double pixels);
    void setUnitScale(double scale);
    void setSpacing(unsigned spacing);
    void setSubdivisions(unsigned subdivisions);
    void setMarkerPos(double scenePos);

    Qt::Orientation getOrientation() const { return m_orientation; }
    double getStartPixel() const { return m_startPixel; }
    double getEndPixel() const { return m_endPixel; }
    double getPixelsPerUnit() const { return m_pixelsPerUnit; }
    double getUnitScale() const { return m_unitScale; }
    unsigned getSpacing() const { return m_spacing; }
    unsigned getSubdivisions() const { return m_subdivisions; }
    double getMarkerPos() const { return m_markerPos; }
    int getLabelExtent() const { return m_labelExtent; }
    void setLabelExtent(int extent) { m_labelExtent = extent; }

    // The labels the next paint draws.
    std::vector<Label> labels() const;
    // Where the marker box starts along the ruler and its length; a length of
    // 0 when there is no marker.
    std::pair<int, int> markerSpan() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int markerBoxLength() const;

    Qt::Orientation m_orientation;
    double m_startPixel = 0;
    double m_endPixel = 0;
    double m_pixelsPerUnit = 1.0;
    double m_unitScale = 1.0;
    unsigned m_spacing = 10;
    unsigned m_subdivisions = 5;
    double m_markerPos = NoMarker;
    int m_labelExtent = 0;
    int m_thickness = 0;
};
