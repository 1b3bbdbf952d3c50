#pragma once

// The canvas of a project that does not exist yet: unit, size and grid kept
// in the model itself, with a length strategy of its own that follows the
// unit. "Fit to background" moves the helper's in-memory background images
// to the canvas origin and sizes the canvas to them, from the images'
// header sizes (nothing decoded).

#include "property_models/canvas_property_model.h"

#include <memory>

class NewProjectBackgroundElementModel;
class VeskoLengthStrategy;

class NewProjectCanvasPropertyModel : public CanvasPropertyModel
{
    Q_OBJECT

public:
    explicit NewProjectCanvasPropertyModel(QObject* parent = nullptr);
    ~NewProjectCanvasPropertyModel() override;

    std::shared_ptr<Pellin::LengthStrategy> lengthStrategy() override;
    // Not owned; none until the helper has both.
    void setBackgroundModel(NewProjectBackgroundElementModel* backgrounds) { m_backgrounds = backgrounds; }
    void fitToBackground() override;
    // "Fit to background" is offered while there are background images.
    void setFitOffered(bool offered);

private:
    std::shared_ptr<VeskoLengthStrategy> m_lengths;
    NewProjectBackgroundElementModel* m_backgrounds = nullptr;
};
