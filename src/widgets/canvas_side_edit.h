#pragma once

// The one rule for a typed side of the canvas, shared by the canvas section
// of the properties panel and the canvas helper: the side goes to the
// view's model in whole millimetres (1500.7 mm is sent as 1500). A side
// that would leave spaces outside the canvas is refused: the canvas keeps
// its side, and the box holds the side typed, marked, with the least that
// holds them, rather than a size nobody typed.

class AbstractPropertyWidget;
class LengthSpinBox;

void writeCanvasSide(AbstractPropertyWidget& view, LengthSpinBox& box, unsigned propertyId, double millimetres);
