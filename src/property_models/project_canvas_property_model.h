#pragma once

// The canvas settings of the open project, copied from layout 0 and the
// project properties: each edit becomes one undoable command on the layout
// or on the project properties, and the copy changes only when the committed
// change comes back. Action 0 is "Fit to background", shown while the layout
// has background elements; action 1 is "Show grid". While no project is
// active the model shows the last values it copied (the defaults before the
// first project) and refuses every edit.

#include "appengine/services/late_services.h"
#include "property_models/canvas_property_model.h"

#include "archive/object_base.h"

#include <QSize>

#include <cstdint>
#include <memory>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive
class Layout;
class QAction;
class UndoFramework;

class ProjectCanvasPropertyModel : public CanvasPropertyModel
{
    Q_OBJECT

public:
    enum ProjectAction : int {
        ShowGridAction = 1,
    };

    // The undo framework takes the edits; the command services (asked for
    // when a command is made, as they are built after the model) show its
    // refusals; the lengths are shown in the project's unit while it lives.
    ProjectCanvasPropertyModel(UndoFramework& undo, CommandServicesSource commands,
                               std::weak_ptr<Pellin::LengthStrategy> lengths, QObject* parent = nullptr);
    ~ProjectCanvasPropertyModel() override;

    QAction* action(int index) const override;
    void retranslate() override;

    std::shared_ptr<Pellin::LengthStrategy> lengthStrategy() override;
    bool setUnits(Pellin::LengthUnit unit) override;
    bool setWidth(unsigned width) override;
    bool setHeight(unsigned height) override;
    // The panels edit the sides one at a time: a size is refused.
    bool setSize(QSize size) override;
    bool setBackgroundColour(unsigned colour) override;
    bool setGridVisible(bool visible) override;
    bool setGridColour(unsigned colour) override;
    bool setGridSpacing(unsigned spacing) override;
    bool setGridSubdivisions(unsigned subdivisions) override;
    void fitToBackground() override;
    unsigned leastSide(unsigned propertyId) const override;

    // Raises a proposed size of the layout so that it holds everything
    // placed in the layout's space, each side rounded up to a millimetre.
    static void constrainSize(std::uint32_t layoutId, std::int64_t& width, std::int64_t& height);

    // Binds layout 0 of the current database and takes the project's plan
    // unit, then copies the layout.
    void activate();
    // Unbinds the layout; the copied values stay.
    void deactivate();
    bool isBound() const;
    // Follow the open project's edits.
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    void onLayoutChanged();
    // The show-grid icon follows the theme.
    void updateIcons();

private:
    void refreshFromLayout();
    std::uint32_t layoutId() const;

    UndoFramework& m_undo;
    CommandServicesSource m_commands;
    std::weak_ptr<Pellin::LengthStrategy> m_lengths;
    // The committed layout 0 while a project is active.
    Archive::ConstObjectPtr<Layout> m_layout;
    std::unique_ptr<QAction> m_showGrid;
};
