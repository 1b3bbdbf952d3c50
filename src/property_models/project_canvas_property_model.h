#pragma once

// The canvas settings of the open project (length unit, canvas size,
// background colour, grid), copied from layout 0 and the project properties
// for the canvas panels. Its action 0 is "Fit to background", shown while the
// layout has background elements; action 1 is "Show grid". While no project
// is active the model shows the last values it copied (the defaults before
// the first project).

#include "property_models/vesko_property_model.h"

#include "archive/object_base.h"
#include "pellin_core/length_unit.h"

#include <QSize>

#include <cstdint>
#include <memory>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive
class Layout;
class QAction;
class VeskoServices;

class ProjectCanvasPropertyModel : public VeskoPropertyModel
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
        ShowGridAction = 1,
    };

    explicit ProjectCanvasPropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~ProjectCanvasPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    QAction* action(int index) const override;

    // Binds layout 0 of the current database and takes the project's plan
    // unit, then copies the layout.
    void activate();
    // Unbinds the layout; the copied values stay.
    void deactivate();
    bool isBound() const;
    // Follow the open project's edits.
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    void onLayoutChanged();

private:
    // The copy and the length strategy take the unit; the lengths shown in
    // it are announced when it changed.
    void applyUnits(Pellin::LengthUnit unit);
    void refreshFromLayout();

    Pellin::LengthUnit m_unit = Pellin::LengthUnit::None;
    int m_width = 8000;
    int m_height = 6000;
    int m_gridSpacing = 100;
    std::uint32_t m_backgroundColour = 0;
    bool m_gridVisible = false;
    std::uint32_t m_gridColour = 0;
    unsigned m_gridSubdivisions = 0;
    std::unique_ptr<QAction> m_fitAction;
    std::unique_ptr<QAction> m_action;
    // The committed layout 0 while a project is active.
    Archive::ConstObjectPtr<Layout> m_layout;
};
