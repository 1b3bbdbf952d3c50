#pragma once

// The plan canvas's settings (length unit, canvas size, background colour,
// grid) as the canvas panels see them. The model keeps its own copy of every
// setting and answers from it; each edit goes through one virtual setter per
// property. The base setters change the copy and announce what changed, which
// is all a canvas that lives only in a helper needs; the open project's
// canvas turns them into undoable edits instead. Action 0 is "Fit to
// background", created hidden.

#include "pellin_widgets/property/abstract_property_model.h"

#include "pellin_core/length_unit.h"

#include <QSize>

#include <cstdint>
#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class QAction;

class CanvasPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Units = 0,
        Width = 1,
        Height = 2,
        Size = 3,
        BackgroundColour = 4,
        GridVisible = 5,
        GridColour = 6,
        GridSpacing = 7,
        GridSubdivisions = 8,
    };
    enum Action : int {
        FitToBackgroundAction = 0,
    };

    explicit CanvasPropertyModel(QObject* parent = nullptr);
    ~CanvasPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;

    // The strategy the lengths are shown with; it takes the model's unit.
    virtual std::shared_ptr<Pellin::LengthStrategy> lengthStrategy() = 0;
    // Each answers whether the edit was made.
    virtual bool setUnits(Pellin::LengthUnit unit);
    virtual bool setWidth(unsigned width);
    virtual bool setHeight(unsigned height);
    virtual bool setSize(QSize size);
    virtual bool setBackgroundColour(unsigned colour);
    virtual bool setGridVisible(bool visible);
    virtual bool setGridColour(unsigned colour);
    virtual bool setGridSpacing(unsigned spacing);
    virtual bool setGridSubdivisions(unsigned subdivisions);
    virtual void fitToBackground() = 0;
    // The least width or height (Width, Height) in millimetres that still
    // holds what is placed on the canvas: a shorter side is refused. 0 for
    // a canvas that holds nothing yet.
    virtual unsigned leastSide(unsigned propertyId) const;

protected:
    QAction* fitAction() const { return m_fitAction.get(); }

private:
    Pellin::LengthUnit m_unit = Pellin::LengthUnit::None;
    int m_width = 8000;
    int m_height = 6000;
    int m_gridSpacing = 100;
    std::uint32_t m_backgroundColour = 0;
    bool m_gridVisible = false;
    std::uint32_t m_gridColour = 0;
    unsigned m_gridSubdivisions = 0;
    std::unique_ptr<QAction> m_fitAction;
};
