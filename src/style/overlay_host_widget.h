#pragma once

// The widget an overlay dialog opened from a widget covers: the nearest of
// the widget and its ancestors that is a window or an overlay (a
// sub-window), else the topmost ancestor. A dialog opened from inside an
// overlay so covers that overlay only.

class QWidget;

QWidget* overlayHostWidget(QWidget* widget);
