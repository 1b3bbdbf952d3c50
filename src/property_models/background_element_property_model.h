#pragma once

// The one background image a canvas helper is adding or editing: its file,
// the reference line measured on it with the real length that line stands
// for (so the scale is real length / pixel length), and the kept part of
// the image (the crop, inclusive pixel edges). Pages and scenes read and
// write it only through property ids; it touches no project object, its
// values reach the project when the edit is committed as an element. Action
// 0 is "Reset to image size", enabled while the crop differs from the image.
//
// The file shown and the file read are kept apart: a chosen file is both,
// but an element loaded for editing shows only the file name it was imported
// from (the path belonged to the computer it was chosen on) and is read from
// the copy its project holds, so its edit is finished without that file. It
// keeps its image until another file is chosen.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUuid>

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
    // An element to edit, whose picture is read from imageFile (the copy its
    // project holds; empty when there is none to read).
    void loadElement(const BackgroundElement& element, const QString& imageFile);
    // The file the picture is read from: the chosen file, or the project's
    // copy of a loaded element's picture.
    const QString& imageFile() const { return m_imageFile; }
    // Whether the image path shows the name of a loaded element's picture,
    // which the commit keeps (no other file was chosen).
    bool keepsLoadedImage() const { return m_keepsLoaded; }
    // The scale real length / pixel length; nothing unless it is a finite
    // number above 0 (a line of no length, a zero length).
    std::optional<double> scale() const;
    // The element to commit; nothing while the scale is unusable or the
    // image could not be read.
    std::optional<BackgroundElement> toElement() const;

private:
    void setImagePath(const QString& path);
    void forgetLoadedImage();
    void setLine(const QLineF& line, std::initializer_list<unsigned> notified);
    void setPixelLength(double length);
    void setClip(const QRect& rect);
    void setClipEdge(bool horizontal, int value);
    void setClipExtent(bool horizontal, int value);
    void notifyAll();
    void updateResetAction();
    QRect imageRect() const;

    CanvasPropertyModel& m_canvas;
    // What property 0 shows: the chosen path, or a loaded picture's file name.
    QString m_path;
    QString m_imageFile;
    // A loaded element's picture, given back unchanged by toElement.
    bool m_keepsLoaded = false;
    QUuid m_loadedImage;
    QString m_loadedSource;
    QSize m_imageSize{-1, -1};
    QLineF m_line;
    double m_pixelLength = 1;
    double m_realLength = 1;
    QRect m_clip;
    QPointF m_position;
    std::unique_ptr<QAction> m_reset;
};
