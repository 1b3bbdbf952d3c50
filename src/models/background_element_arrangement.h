#pragma once

// What the arrange scene asks of the background pictures it arranges: the
// selection and its changes, the picture layer of an element, the element
// under a point, the selected pictures' bounds and the drag of them. The
// background element model is this, so that it may own its scene without the
// scene's knowing the model.

#include "pellin_core/id_set.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>

class ImageLayer;

class BackgroundElementArrangement
{
public:
    enum SelectionFlag : int {
        Select = 1,
        Deselect = 2,
        ClearFirst = 4,
    };

    virtual ~BackgroundElementArrangement() = default;

    // Null for an id without a layer.
    virtual ImageLayer* layerOf(std::uint32_t id) const = 0;
    // The topmost element whose picture holds the point, or -1.
    virtual std::int64_t elementAt(const QPointF& scenePos) const = 0;
    // The pictures of the selected elements together; empty when none.
    virtual QRectF selectionBounds() const = 0;
    // A drag of the selected pictures: shown at their stored places plus the
    // offset, or (commit) handed on as one change.
    virtual void moveSelection(const QPointF& offset, bool commit) = 0;
    // Puts every selected picture back at its stored place.
    virtual void cancelMoveSelection() = 0;

    virtual bool isSelected(std::uint32_t id) const = 0;
    virtual const Pellin::Bitvector& selection() const = 0;
    // An id of -1 goes only with ClearFirst alone.
    virtual void select(std::int64_t id, int flags) = 0;
};
