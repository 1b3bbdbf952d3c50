#pragma once

// The background images of a project that does not exist yet, kept in
// memory as owned elements while the new-project helper places them. An
// element's id is its place in the list, which is also its drawing order
// (0 at the bottom). Every element showing one image file shares one
// resource UUID, kept for the path even after its elements are removed.
//
// Geometry comes from the images' sizes as their headers give them
// (QImageReader::size, remembered per file): no image is decoded to place,
// bound or fit it, so a very large plan never meets the image allocation
// limit. A missing or unreadable file adds nothing to the bounds.

#include "models/background_element_model.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <QUuid>

#include <map>
#include <memory>
#include <vector>

class BackgroundElement;

class NewProjectBackgroundElementModel : public BackgroundElementModel
{
    Q_OBJECT

public:
    explicit NewProjectBackgroundElementModel(BackgroundElementPropertyModel& properties, QObject* parent = nullptr);
    ~NewProjectBackgroundElementModel() override;

    int elementCount() const override;
    std::uint32_t elementIdAt(int index) const override;
    const BackgroundElement* element(std::uint32_t id) const override;
    // Appends a copy and selects exactly it; refused beyond the capacity.
    bool createElement(const BackgroundElement& element) override;
    bool deleteElements(const Pellin::Bitvector& ids) override;
    bool replaceElement(std::uint32_t id, const BackgroundElement& element) override;
    void clearElements() override;
    // Emits nothing: the base's caller rebuilds and announces.
    void moveElements(const Pellin::Bitvector& ids, const QPointF& offset) override;
    bool raiseElements(const Pellin::Bitvector& ids) override;
    bool lowerElements(const Pellin::Bitvector& ids) override;
    bool bringElementsToTop(const Pellin::Bitvector& ids) override;
    bool sendElementsToBottom(const Pellin::Bitvector& ids) override;

    // The union of the elements' pictures in scene units, cached until the
    // list or a position changes.
    QRectF boundingRect() const;
    // One element's picture; empty when its image cannot be read.
    QRectF elementRect(const BackgroundElement& element) const;
    // Copies of every element, in list order.
    std::vector<BackgroundElement> elements() const;

protected:
    void updateLayer(ImageLayer& layer, std::uint32_t id) override;
    // The chosen file itself: no project holds a copy yet.
    QString imageFile(const BackgroundElement& element) const override;

private:
    void resourceIdFor(BackgroundElement& element);
    // Takes the selected elements out and puts them, in their order, where
    // position fell among the rest; selects exactly them.
    bool gatherElementsAt(const Pellin::Bitvector& ids, std::size_t position);
    void finishChange();
    std::size_t firstSelected(const Pellin::Bitvector& ids) const;
    QSize imageSize(const QString& path) const;

    std::vector<std::unique_ptr<BackgroundElement>> m_elements;
    std::map<QString, QUuid> m_resources;
    mutable std::map<QString, QSize> m_imageSizes;
    mutable QRectF m_bounds;
};
