#pragma once

// The one background image a canvas helper is adding or editing: its file,
// the reference line measured on it with the real length that line stands
// for (so the scale is real length / pixel length), and the kept part of
// the image (the crop, inclusive pixel edges). Pages and scenes read and
// write it only through property ids; it touches no project object, its
// values reach the project when the edit is committed as an element. Action
// 0 is "Reset to image size", enabled while the crop differs from the image.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class BackgroundElement;
class CanvasPropertyModel;
class QAction;

class BackgroundElementPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        ImagePath = 0,
        ImageSize = 1,
        ScaleLine = 2,
        ScaleLineStart = 3,
        ScaleLineEnd = 4,
        PixelLength = 5,
        RealLength = 6,
        Reserved = 7,
        ClipRect = 8,
        ClipLeft = 9,
        ClipTop = 10,
        ClipWidth = 11,
        ClipHeight = 12,
    };

    enum ActionIndex : int { ResetAction = 0 };

    explicit BackgroundElementPropertyModel(CanvasPropertyModel& canvas, QObject* parent = nullptr);
    ~BackgroundElementPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    // True only when the image path changed.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons();

    // Before a new image is chosen.
    void reset();
    void loadElement(const BackgroundElement& element);
    // The scale real length / pixel length; nothing unless it is a finite
    // number above 0 (a line of no length, a zero length).
    std::optional<double> scale() const;
    // The element to commit; nothing while the scale is unusable or the
    // image could not be read.
    std::optional<BackgroundElement> toElement() const;

private:
    void setImagePath(const QString& path);
    void setLine(const QLineF& line, std::initializer_list<unsigned> notified);
    void setPixelLength(double length);
    void setClip(const QRect& rect);
    void setClipEdge(bool horizontal, int value);
    void setClipExtent(bool horizontal, int value);
    void notifyAll();
    void updateResetAction();
    QRect imageRect() const;

    CanvasPropertyModel& m_canvas;
    QString m_path;
    QSize m_imageSize{-1, -1};
    QLineF m_line;
    double m_pixelLength = 1;
    double m_realLength = 1;
    QRect m_clip;
    QPointF m_position;
    std::unique_ptr<QAction> m_reset;
};
