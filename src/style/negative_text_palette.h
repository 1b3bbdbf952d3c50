#pragma once

// Error texts are written in the style's negative colour in every colour
// group, so a disabled or inactive page still shows them as errors.

class QWidget;

void useNegativeTextColour(QWidget& widget);
