#pragma once

// The palette of a credential field's error text: the style's negative colour
// in every colour group.

#include <QPalette>

class QWidget;

QPalette credentialErrorPalette(const QWidget& widget);
