/*
 * Edits here go straight to the inherited values with no undo command, and the fit does nothing
 * until a background model has been set.
 */
#include "property_models/new_project_canvas_property_model.h"

#include "models/new_project_background_element_model.h"
#include "style/vesko_length_strategy.h"

#include <QAction>

NewProjectCanvasPropertyModel::NewProjectCanvasPropertyModel(QObject* parent)
    : CanvasPropertyModel(parent)
    , m_lengths(std::make_shared<VeskoLengthStrategy>(value(Units).value<Pellin::LengthUnit>()))
{
}

NewProjectCanvasPropertyModel::~NewProjectCanvasPropertyModel() = default;

std::shared_ptr<Pellin::LengthStrategy> NewProjectCanvasPropertyModel::lengthStrategy()
{
    return m_lengths;
}

void NewProjectCanvasPropertyModel::setFitOffered(bool offered)
{
    fitAction()->setVisible(offered);
}

void NewProjectCanvasPropertyModel::fitToBackground()
{
    if (!m_backgrounds)
        return;
    const QRect bounds = m_backgrounds->boundingRect().toRect();
    if (bounds.width() == 0 && bounds.height() == 0)
        return;
    // Bounds of 400 by 300 at (-20, 30) shift every image by (20, -30), and the canvas becomes 400
    // by 300.
    m_backgrounds->offsetAllElements(-QPointF(bounds.topLeft()));
    setSize(bounds.size());
}
