#pragma once

// Small helpers for windows and widgets: keeping a restored window on a
// screen, blending colours, fonts, layout alignment, the spin-box text
// selector and the focus frame of a view without a frame of its own. Tool tips naming a shortcut are in action_tool_tip.h.

#include <QColor>
#include <QFont>
#include <QtCore/qnamespace.h>

#include <initializer_list>

class QAbstractItemView;
class QAbstractScrollArea;
class QLayout;
class QObject;
class QRect;
class QString;
class QWidget;

// Leaves a rectangle that shows on any screen; one wholly off every screen
// keeps its size and is centred on the primary screen.
void ensureOnScreen(QRect& rect);

// Shrinks the rectangle to the available geometry of the widget's screen (the
// primary screen without a widget) and centres it there.
void fitAndCentreOnScreen(QRect& rect, const QWidget* widget = nullptr);

// c1 at t <= 0, c2 at t >= 1, each channel in between; an invalid colour
// fades the other one in or out.
QColor blendColours(const QColor& c1, const QColor& c2, double t);

// A missing or unreadable font file is ignored.
void loadApplicationFont(const QString& path);
// The same for a font compiled into the program (a ":/" resource that is
// never unregistered): Qt reads it where it lies, without a copy of the
// file; a compressed one is copied out as loadApplicationFont does. Never
// for a resource registered at run time: Qt keeps reading a font's data for
// as long as the program runs.
void loadCompiledInApplicationFont(const QString& resourcePath);

void setFontPointSize(QWidget* widget, int pointSize);

// The font grown or shrunk by the factor, whether its size is set in points
// or in pixels (the application's fonts are sized in pixels).
QFont scaledFont(const QFont& font, double factor);

// Nothing when the layout does not hold the widget.
void setLayoutItemAlignment(QLayout* layout, QWidget* widget, Qt::Alignment alignment);

// A click into the spin box while it shows its special-value text selects
// the whole text; nothing for an object that is not a spin box.
void installSpecialValueTextSelector(QObject* spinBox);

// Whether Tab can give the widget the focus now: shown, enabled, taking the
// focus by Tab and handing it to no proxy.
bool takesTabFocus(const QWidget* widget);
// The first control inside `within` (itself first) that Tab can give the
// focus once `within` shows, in the window's focus chain from `within` on;
// null when none can.
QWidget* firstTabFocusControl(QWidget* within);

// Tab goes through the widgets in the order given. A widget that hands its
// focus to a proxy (a length box to its spin box) is chained by the proxy:
// QWidget::setTabOrder passes over a widget that takes no focus itself,
// leaving it where it was built in the chain.
void chainTabOrder(std::initializer_list<QWidget*> widgets);

// The view is a Tab stop only while its model lists rows: an empty one took
// the focus and showed it nowhere. Follows the model the view has now.
void takeTabFocusWhileListing(QAbstractItemView& view);

// The style's focus frame round the viewport of a view that has the focus
// and draws no frame, nor a focused item, that would show it; from the
// view's paint event, after its content.
void drawViewportFocusFrame(QAbstractScrollArea& view);
