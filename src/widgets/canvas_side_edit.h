#pragma once

// The one rule for a typed side of the canvas, shared by the canvas section
// of the properties panel and the canvas helper: the side goes to the
// view's model in whole millimetres (1500.7 mm is sent as 1500). The model
// raises a side that would leave spaces outside the canvas: the box then
// shows the side the model kept and says why, rather than a size not stored
// or a different one without a word.

class AbstractPropertyWidget;
class LengthSpinBox;

void writeCanvasSide(AbstractPropertyWidget& view, LengthSpinBox& box, unsigned propertyId, double millimetres);
