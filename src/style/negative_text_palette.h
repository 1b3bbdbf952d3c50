#pragma once

// Error texts are written in the style's negative colour in every colour
// group, so a disabled or inactive page still shows them as errors.

#include <QColor>

class QWidget;

// The style's negative colour; invalid under another style.
QColor negativeTextColour();
void useNegativeTextColour(QWidget& widget);
