#pragma once

// What the interfaces of our own for Qt's controls (fields, buttons, spin
// and combo boxes, sliders, scroll bars, labels, text edits) share: the
// place a reader of the screen and a magnifier following the focus are
// told, in the screen's own pixels. Qt 6.4's bridge passes its controls'
// places on in Qt's scaled-down coordinates under a desktop scale factor,
// so a magnifier pointed half as far from the screen's corner as the
// focused field. Qt's interfaces of its controls are private classes,
// neither to be derived from nor wrapped, so each kind of control has an
// interface of ours answering as Qt's does, with its places scaled; the
// factory (ScreenPlacedControls) gives them only where the places need it,
// so that elsewhere Qt's own interfaces are heard unchanged.

#include "pellin_widgets/accessibility/view_accessible.h"

class ScreenPlacedWidgetAccessible : public ViewAccessible
{
public:
    // The name, where given, is heard unless the widget has an accessible
    // name of its own (Qt names a tool bar by its title so).
    ScreenPlacedWidgetAccessible(QWidget* widget, QAccessible::Role role, const QString& name = {});

    // True where Qt's bridge leaves the widget's places unscaled (a scale
    // factor other than 1 on a Qt that does not scale them itself).
    static bool placesNeedScaling(const QWidget& widget);

    QRect rect() const override;
    // Qt's answer, but not focused while the keys go to a pop-up elsewhere.
    QAccessible::State state() const override;

protected:
    // Where Qt places the control, in Qt's global coordinates.
    virtual QRect placeInQt() const;
    // A rectangle in Qt's global coordinates in the screen's pixels, and a
    // point in the screen's pixels back in Qt's global coordinates.
    QRect onScreen(const QRect& global) const;
    QPoint inQt(const QPoint& pixel) const;
};
