// The painting half of the application style: flat rounded shapes in the
// palette's colours, chevrons for arrows, pills for progress and scroll bars.
// What is not handled here is painted by Fusion.

#include "style/vesko_style.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/shared_painting.h"

#include <QAbstractSpinBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

using Pellin::dpiScaled;

namespace {

// Whole pixels for rectangle edges, with the fraction dropped.
int paintLength(double length)
{
    return int(dpiScaled(length));
}

// Never the inactive group: an enabled control keeps its colours when its window loses the
// activation.
QPalette::ColorGroup groupByEnabled(const QStyleOption* option)
{
    return option->state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
}

// Darker for light colours, lighter for dark ones.
QColor shade(const QColor& colour, int factor)
{
    // The factor is a percentage and should be above 100; below that, darker() and lighter() swap
    // their effect. A grey of 200 darkened by 133 becomes about 150.
    return colour.lightnessF() > 0.25 ? colour.darker(factor) : colour.lighter(factor);
}

// Follows the group Qt set in the option's palette, which can be the inactive one, unlike
// groupByEnabled().
QColor current(const QStyleOption* option, QPalette::ColorRole role)
{
    return option->palette.color(option->palette.currentColorGroup(), role);
}

// The ratio of the window the widget stands in, so that icons are sharp on that window's screen;
// without a widget, the application's ratio.
double windowRatio(const QWidget* widget)
{
    return widget && widget->window() ? widget->window()->devicePixelRatioF() : qApp->devicePixelRatio();
}

} // namespace

// Chooses the painter for a simple element. A case that returns without drawing leaves the element
// out on purpose of the look, while one not listed goes to Fusion. The drawing helpers take the
// colours from the option's palette, so a widget's own palette shows, except where m_palette is
// named.
void VeskoStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (!option || !painter)
        return;
    const QRect r = option->rect;
    switch (element) {
    case PE_FrameFocusRect: drawFocusRing(*painter, r, option->palette, current(option, QPalette::Base), 10); return;
    case PE_IndicatorItemViewItemDrop:
        drawScaledRoundedRect(*painter, r, QPen(current(option, QPalette::Button), dpiScaled(1)), Qt::NoBrush, 10);
        return;
    case PE_FrameTabWidget: {
        // The caller goes on using the painter, so the pen changed here is put back.
        painter->save();
        painter->setPen(QPen(current(option, QPalette::AlternateBase), dpiScaled(2)));
        // A pen is centred on its line: one that is 2 wide would lose half its width at the top
        // edge, so the line lies one pixel lower.
        painter->drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
        painter->restore();
        return;
    }
    case PE_PanelButtonCommand: drawPushButtonPanel(option, painter, widget); return;
    // Only the hover is filled. That a button is checked shows in its label, which
    // CE_ToolButtonLabel draws in the link colour.
    case PE_PanelButtonTool:
        if ((option->state & State_Enabled) && (option->state & State_MouseOver))
            drawRoundedFrame(*painter, r, current(option, QPalette::AlternateBase),
                             current(option, QPalette::AlternateBase), 2);
        return;
    case PE_PanelLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame)
            return;
        // A field without a frame (read-only text shown as a value) still
        // shows that it holds the focus.
        if (frame->lineWidth <= 0) {
            // One pixel inside the edge, with the window as the background to stand out from,
            // since no field is filled here.
            if (option->state & State_HasFocus)
                drawFocusRing(*painter, r.adjusted(1, 1, -1, -1), option->palette, current(option, QPalette::Window),
                              6);
            return;
        }
        drawFieldFrame(option, painter, QPalette::Base);
        return;
    }
    case PE_IndicatorArrowUp: drawPrimitiveArrow(ArrowDirection::Up, option, painter); return;
    case PE_IndicatorArrowDown: drawPrimitiveArrow(ArrowDirection::Down, option, painter); return;
    case PE_IndicatorArrowLeft: drawPrimitiveArrow(ArrowDirection::Left, option, painter); return;
    case PE_IndicatorArrowRight: drawPrimitiveArrow(ArrowDirection::Right, option, painter); return;
    // Only an item with children gets an arrow, down when open and right when closed; the lines
    // joining the items of a tree are not drawn.
    case PE_IndicatorBranch:
        if (option->state & State_Children)
            drawPrimitiveArrow(option->state & State_Open ? ArrowDirection::Down : ArrowDirection::Right, option,
                               painter);
        return;
    case PE_IndicatorCheckBox: drawCheckBoxIndicator(option, painter, widget); return;
    case PE_IndicatorRadioButton: drawRadioIndicator(option, painter); return;
    case PE_IndicatorToolBarSeparator: {
        const int bar = paintLength(2);
        // State_Horizontal describes the tool bar, so the separator across it is an upright line.
        const QRect separator = option->state & State_Horizontal
                                    ? QRect((r.width() - bar) / 2, r.top(), bar, r.height())
                                    : QRect(r.left(), (r.height() - bar) / 2, r.width(), bar);
        painter->fillRect(separator, current(option, QPalette::AlternateBase));
        return;
    }
    case PE_PanelTipLabel:
        drawScaledRoundedRect(*painter, r, QPen(current(option, QPalette::Button), dpiScaled(2)),
                              current(option, QPalette::ToolTipBase), 6);
        return;
    // Nothing is painted, so the corner between two scroll bars shows what lies behind it.
    case PE_PanelScrollAreaCorner: return;
    case PE_PanelMenu: {
        // A palette made without arguments has the application's colours, so menus look alike
        // whatever palette their option carries.
        const QPalette application;
        drawRoundedFrame(*painter, r, application.color(QPalette::Highlight), application.color(QPalette::Window), 6);
        return;
    }
    default: QProxyStyle::drawPrimitive(element, option, painter, widget); return;
    }
}

// Paints the body of a push button from the Button colour of the option's palette, which is how
// the accept and destructive palettes set by the style take effect.
void VeskoStyle::drawPushButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (qobject_cast<const QMenu*>(widget))
        return;
    const bool enabled = option->state & State_Enabled;
    const QColor button = option->palette.color(groupByEnabled(option), QPalette::Button);
    QColor fill = button, outline = button;
    // Disabled buttons skip all shading, so fill and outline are one flat colour. For enabled
    // ones, pressed or checked is tested before hover, because a pressed button is usually under
    // the mouse as well.
    if (enabled) {
        if (option->state & (State_Sunken | State_On))
            fill = shade(button, 133);
        else if (option->state & State_MouseOver)
            fill = shade(button, 114);
        // The same shade as the hover fill: the outline is visible at rest, merges with the fill
        // under the mouse, and shows again when the button is pressed.
        outline = shade(button, 114);
    }
    drawScaledRoundedRect(*painter, option->rect, QPen(outline, dpiScaled(1)), fill, 6);
    // The focus in the label's own colour, which stands out from the fill
    // as the label does.
    if (option->state & State_HasFocus) {
        // Inset by 3 to keep the ring clear of the outline, which is drawn on the button's edge.
        const int m = paintLength(3);
        const QColor ring = option->palette.color(groupByEnabled(option), QPalette::ButtonText);
        drawScaledRoundedRect(*painter, option->rect.adjusted(m, m, -m, -m), QPen(ring, dpiScaled(2)), Qt::NoBrush, 4);
    }
}

// Centres a chevron of fixed size in the rectangle, however large that is. Fractions are kept: an
// up arrow of 11 by 6 in a square of 20 starts at 4.5 and 7.
void VeskoStyle::drawPrimitiveArrow(int direction, const QStyleOption* option, QPainter* painter) const
{
    const bool upDown = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const double w = dpiScaled(upDown ? 11 : 6), h = dpiScaled(upDown ? 6 : 11);
    const QRect r = option->rect;
    const QRectF arrow(r.x() + (r.width() - w) / 2, r.y() + (r.height() - h) / 2, w, h);
    const bool hovered = (option->state & State_Enabled) && (option->state & State_MouseOver);
    // Taken from the style's palette, so a widget's own colours do not change its arrows; under
    // the mouse the arrow turns to the Button colour.
    const QColor colour = m_palette.color(groupByEnabled(option), hovered ? QPalette::Button : QPalette::WindowText);
    drawChevron(*painter, direction, arrow, QPen(colour, dpiScaled(2)));
}

// Three states from two shapes: off is an outlined box in the window colour, on is a filled box
// with a tick, and partly checked is a filled box with a square cut out.
void VeskoStyle::drawCheckBoxIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const bool enabled = option->state & State_Enabled;
    const bool off = option->state & State_Off;
    // Only State_Off counts as off, so a partly checked box is filled like a checked one.
    const QColor fill = off       ? current(option, QPalette::Window)
                        : enabled ? current(option, QPalette::Button)
                                  : current(option, QPalette::AlternateBase);
    const QColor outline = !enabled ? current(option, QPalette::AlternateBase)
                           : off    ? current(option, QPalette::WindowText)
                                    : current(option, QPalette::Button);
    // Menus get sharper corners, 2 instead of 6.
    drawRoundedFrame(*painter, option->rect, outline, fill, qobject_cast<const QMenu*>(widget) ? 2 : 6);
    if (option->state & State_NoChange) {
        // In an indicator of 20 the inset of 4 leaves a square of 12 in the window colour.
        const int m = paintLength(4);
        const QColor window = current(option, QPalette::Window);
        drawRoundedFrame(*painter, option->rect.adjusted(m, m, -m, -m), window, window, 2);
    } else if (option->state & State_On) {
        drawCheckTick(*painter, option->palette, option->rect, enabled);
    }
}

// Nothing is filled. The chosen button differs by its thicker ring, 5 instead of 2, which closes
// in on the middle, and by its colour.
void VeskoStyle::drawRadioIndicator(const QStyleOption* option, QPainter* painter) const
{
    const bool on = option->state & State_On;
    const QColor colour = !(option->state & State_Enabled) ? current(option, QPalette::AlternateBase)
                          : on                             ? current(option, QPalette::Button)
                                                           : current(option, QPalette::WindowText);
    drawScaledRoundedRect(*painter, option->rect, QPen(colour, paintLength(on ? 5 : 2)), Qt::NoBrush,
                          option->rect.width() / 2);
}

// Chooses the painter for a control or one of its parts. Compound controls send their parts back
// through proxy(), so that a style wrapped around this one can still replace them.
void VeskoStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (!option || !painter)
        return;
    switch (element) {
    case CE_PushButton: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!button)
            return;
        // The panel goes first, since its fill would cover the label.
        proxy()->drawPrimitive(PE_PanelButtonCommand, option, painter, widget);
        // The option is const and still belongs to the caller, so the label gets a copy with the
        // smaller rectangle.
        QStyleOptionButton label(*button);
        label.rect = proxy()->subElementRect(SE_PushButtonContents, option, widget);
        proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
        return;
    }
    case CE_PushButtonLabel: drawPushButtonLabel(option, painter, widget); return;
    case CE_CheckBox: drawIndicatorControl(false, option, painter, widget); return;
    case CE_RadioButton: drawIndicatorControl(true, option, painter, widget); return;
    case CE_TabBarTabShape:
        // Only the tab under the mouse has a background; the chosen one is marked by
        // drawTabLabel() with a line.
        if (option->state & State_MouseOver)
            painter->fillRect(option->rect, current(option, QPalette::AlternateBase));
        return;
    case CE_TabBarTabLabel: drawTabLabel(option, painter); return;
    case CE_ProgressBarGroove:
        // The disabled colour even for an enabled bar, so the groove stays behind the filled part.
        // Half the height as the radius gives it round ends.
        drawScaledRoundedRect(*painter, option->rect, Qt::NoPen,
                              option->palette.color(QPalette::Disabled, QPalette::AlternateBase),
                              option->rect.height() / 2);
        return;
    case CE_ProgressBarContents: drawProgressContents(option, painter); return;
    // The percentage text is left out: nothing is drawn over the bar.
    case CE_ProgressBarLabel: return;
    case CE_ToolButtonLabel: {
        const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (!tool)
            return;
        QStyleOptionToolButton copy(*tool);
        // The copy carries a changed text colour into Fusion's own label drawing, so icon, text
        // and arrow layout stay Fusion's.
        if (option->state & State_On)
            setPaletteColour(copy.palette, QPalette::ButtonText, current(option, QPalette::Link));
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return;
    }
    case CE_Splitter:
        // A splitter is invisible until the mouse is over it.
        if (option->state & State_MouseOver)
            painter->fillRect(option->rect, option->state & State_Enabled
                                                ? option->palette.color(QPalette::Active, QPalette::Button)
                                                : option->palette.color(QPalette::Disabled, QPalette::AlternateBase));
        return;
    case CE_ComboBoxLabel: drawComboLabel(option, painter, widget); return;
    case CE_ShapedFrame: drawShapedFrame(option, painter); return;
    default: QProxyStyle::drawControl(element, option, painter, widget); return;
    }
}

// Centres icon and text as one group. Without an icon the text is simply centred in the whole
// rectangle.
void VeskoStyle::drawPushButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    QRect textRect = button->rect;
    int alignment = Qt::AlignCenter;
    if (!button->icon.isNull()) {
        const QIcon::Mode mode = !(option->state & State_Enabled) ? QIcon::Disabled
                                 : option->state & State_HasFocus ? QIcon::Active
                                                                  : QIcon::Normal;
        const QIcon::State state = option->state & State_On ? QIcon::On : QIcon::Off;
        const QPixmap pixmap = button->icon.pixmap(button->iconSize, windowRatio(widget), mode, state);
        // A pixmap's size is in device pixels, but the layout is in logical ones: 32 pixels at a
        // ratio of 2 take up 16.
        const QSize logical(int(pixmap.width() / pixmap.devicePixelRatio()),
                            int(pixmap.height() / pixmap.devicePixelRatio()));
        const int gap = paintLength(4);
        // An empty text counts as 0, which also drops the gap below, so a button with only an icon
        // has it exactly in the middle.
        const int textWidth = button->text.isEmpty()
                                  ? 0
                                  : button->fontMetrics.boundingRect(button->rect, Qt::AlignVCenter, button->text).width();
        // With a rectangle 100 wide, an icon of 16, a gap of 4 and a text of 40 the total is 60.
        // The icon then covers 20 to 35 and the text starts at 40.
        const int total = logical.width() + (textWidth ? gap + textWidth : 0);
        QRect iconRect(button->rect.x() + (button->rect.width() - total) / 2,
                       button->rect.y() + (button->rect.height() - logical.height()) / 2, logical.width(),
                       logical.height());
        // From right to left the icon of that example moves to 64, and the text rectangle ends
        // before it instead of starting after it.
        iconRect = visualRect(option->direction, button->rect, iconRect);
        painter->drawPixmap(iconRect, pixmap);
        if (option->direction == Qt::RightToLeft)
            textRect.setRight(iconRect.left() - gap);
        else
            textRect.setLeft(iconRect.right() + 1 + gap);
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // The text role is ButtonText of the button's own palette, so the label fits the fill of
    // accept and destructive buttons. The mnemonic flag turns an ampersand into an underlined
    // letter.
    proxy()->drawItemText(painter, textRect, alignment | Qt::TextShowMnemonic, button->palette,
                          option->state & State_Enabled, button->text, QPalette::ButtonText);
}

// Check boxes and radio buttons share one course: indicator, label, then focus. One copy of the
// option is used for both parts, with its rectangle set anew before each call.
void VeskoStyle::drawIndicatorControl(bool radio, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    QStyleOptionButton copy(*button);
    copy.rect = subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, option, widget);
    proxy()->drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &copy, painter, widget);
    copy.rect = subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, option, widget);
    proxy()->drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &copy, painter, widget);
    // The ring appears only when the focus came by the keyboard; a click on the box does not draw
    // it.
    if (!(option->state & State_HasFocus) || !(option->state & State_KeyboardFocusChange))
        return;
    if (radio) {
        const QRect focus = subElementRect(SE_RadioButtonFocusRect, option, widget);
        drawScaledRoundedRect(*painter, focus, QPen(current(option, QPalette::Button), dpiScaled(1)), Qt::NoBrush,
                              option->rect.width() / 2);
        return;
    }
    QStyleOptionFocusRect focus;
    // Copies the common part, such as state and palette, and leaves the option's own type alone,
    // so it still passes as a focus rectangle. The rectangle is replaced on the next line.
    focus.QStyleOption::operator=(*option);
    focus.rect = subElementRect(SE_CheckBoxFocusRect, option, widget);
    proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

// Draws the text, the line under the chosen tab and the focus ring. The background belongs to
// CE_TabBarTabShape.
void VeskoStyle::drawTabLabel(const QStyleOption* option, QPainter* painter) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab)
        return;
    // A tab of 100 by 36 at scale 1 leaves 80 by 20 for the text.
    const QRect text = tab->rect.adjusted(paintLength(10), paintLength(8), -paintLength(10), -paintLength(8));
    const bool accent = (option->state & State_Enabled) && (option->state & State_Selected);
    painter->save();
    // The chosen tab's label in the accent as text (the theme's link
    // colour): the accent of the fills is too dark to read as text on a dark
    // window; the line under it stays the fills' accent.
    painter->setPen(option->palette.color(groupByEnabled(option), accent ? QPalette::Link : QPalette::WindowText));
    painter->drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
    if (option->state & State_Selected) {
        painter->setPen(QPen(current(option, QPalette::Button), dpiScaled(2)));
        // As wide as the padded text area and not the tab, so the lines of neighbouring tabs would
        // not touch. One pixel above the bottom, because the pen is 2 wide.
        painter->drawLine(text.left(), tab->rect.bottom() - 1, text.right(), tab->rect.bottom() - 1);
    }
    painter->restore();
    if (option->state & State_HasFocus) {
        // The bottom edge is raised by 3 more than the others, which keeps the ring off the line
        // under the chosen tab.
        const int m = paintLength(2);
        drawFocusRing(*painter, tab->rect.adjusted(m, m, -m, -m - paintLength(3)), option->palette,
                      current(option, QPalette::Window), 4);
    }
}

// Works in 64 bits, so the differences of int limits cannot overflow. Equal limits mean a busy
// bar, and testing for them first also keeps the division further down away from zero.
QRect VeskoStyle::progressChunk(const QRect& bar, qint64 minimum, qint64 maximum, qint64 progress)
{
    const qint64 w = bar.width(), h = bar.height();
    if (minimum == maximum) {
        // For a bar 200 wide the chunk is 50 and its path 150. A path of zero or less comes only
        // from an empty bar, and leaving early avoids dividing by it.
        const qint64 chunk = w / 4, run = w - chunk;
        if (run <= 0)
            return {bar.x(), bar.y(), int(chunk), int(h)};
        // One unit of t is one way along the path, and two are a full round. On a path of 150,
        // progress 75 gives t = 0.5 and a left edge of 75, 150 gives the far end, and 225 gives 75
        // again on the way back. Negative progress is held at the start by the clamp.
        const double t = std::fmod(double(progress) / double(run), 2.0);
        const qint64 left = std::clamp<qint64>(qint64((1.0 - std::abs(1.0 - t)) * double(run)), 0, run);
        return {bar.x() + int(left), bar.y(), int(chunk), int(h)};
    }
    // The fraction of the range done, whatever the minimum; out-of-range
    // values fill nothing or everything.
    const double done = std::clamp(double(progress - minimum) / double(maximum - minimum), 0.0, 1.0);
    // The filled part never gets narrower than the bar is high, so its ends stay round. At 50 of
    // 100 in a bar of 200 by 18 the width is 18 + 182 * 0.5 = 109, and at the minimum it is still
    // 18.
    const qint64 width = h + qint64(double(std::max<qint64>(w - h, 0)) * done);
    // A bar narrower than its height would otherwise be overrun by that least width.
    return {bar.x(), bar.y(), int(std::min(width, w)), int(h)};
}

void VeskoStyle::drawProgressContents(const QStyleOption* option, QPainter* painter) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    if (!bar)
        return;
    const QRect chunk = progressChunk(bar->rect, bar->minimum, bar->maximum, bar->progress);
    // The radius comes from the bar, as for the groove, so both have the same round ends.
    drawScaledRoundedRect(*painter, chunk, Qt::NoPen, current(option, QPalette::Button), bar->rect.height() / 2);
}

// Draws the current choice inside the edit field; the frame and the arrow come from
// drawComboBox().
void VeskoStyle::drawComboLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return;
    const int m = paintLength(10);
    // The field already ends before the arrow. 10 more is taken off each side, the padding that
    // sizeFromContents() allows for.
    QRect edit = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget).adjusted(m, m, -m, -m);
    const int gap = paintLength(4);
    if (!combo->currentIcon.isNull()) {
        const QPixmap pixmap =
            combo->currentIcon.pixmap(combo->iconSize, windowRatio(widget),
                                      option->state & State_Enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        // The icon's slot includes the gap and the pixmap is centred in it, so half of the gap
        // lies on each side of the icon.
        const QRect iconRect = alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                           QSize(combo->iconSize.width() + gap, edit.height()), edit);
        proxy()->drawItemPixmap(painter, iconRect, Qt::AlignCenter, pixmap);
    }
    // An editable combo box shows its text in a line edit of its own; drawn here as well, it would
    // appear twice.
    if (combo->editable || combo->currentText.isEmpty())
        return;
    if (!combo->currentIcon.isNull())
        edit.setLeft(edit.left() + combo->iconSize.width() + gap);
    // Worked out from left to right and mirrored only here. ButtonText is the role that
    // polishComboBox() sets to the theme's text colour.
    proxy()->drawItemText(painter, visualRect(option->direction, option->rect, edit), Qt::AlignLeft | Qt::AlignVCenter,
                          combo->palette, option->state & State_Enabled, combo->currentText, QPalette::ButtonText);
}

// Shared by line edits, spin boxes and combo boxes, so these look alike. The ring is drawn after
// the frame, whose fill would cover it.
void VeskoStyle::drawFieldFrame(const QStyleOption* option, QPainter* painter, QPalette::ColorRole fill) const
{
    const QPalette::ColorGroup group = groupByEnabled(option);
    const bool focused = option->state & State_HasFocus;
    drawRoundedFrame(*painter, option->rect,
                     focused ? option->palette.color(group, QPalette::Button) : outlineColour(option->palette, group),
                     option->palette.color(group, fill), 6);
    // The accent frame alone stands out too little from the grey one in the
    // dark theme: a ring inside it, over the fill, shows the focus.
    if (focused)
        drawFocusRing(*painter, option->rect.adjusted(1, 1, -1, -1), option->palette,
                      option->palette.color(group, fill), 6);
}

// Box, panel and styled panel share one rounded frame, and shapes not listed draw nothing. The
// popup palettes in polishComboBox() depend on the roles used here, AlternateBase for the outline
// and Window for the fill.
void VeskoStyle::drawShapedFrame(const QStyleOption* option, QPainter* painter) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (!frame)
        return;
    switch (frame->frameShape) {
    case QFrame::Box:
    case QFrame::Panel:
    case QFrame::StyledPanel: {
        // The view inside covers all but the frame: the focus shows in the
        // frame's own colour, the accent where it stands out from the grey.
        const QPalette::ColorGroup group = groupByEnabled(option);
        const QColor grey = option->palette.color(group, QPalette::AlternateBase);
        drawRoundedFrame(*painter, option->rect,
                         option->state & State_HasFocus ? focusRingColour(option->palette, grey) : grey,
                         option->palette.color(group, QPalette::Window), 6);
        return;
    }
    case QFrame::HLine:
    case QFrame::VLine:
        // The whole rectangle is filled, so the widget's size sets the thickness of the line. A
        // disabled line keeps the active colour.
        painter->fillRect(option->rect, option->palette.color(QPalette::Active, QPalette::AlternateBase));
        return;
    default: return;
    }
}

// Chooses the painter for controls made of several parts. The parts' places come from
// subControlRect(), the same source Qt uses to find what was clicked, so drawing and clicking
// agree.
void VeskoStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (!option || !painter)
        return;
    switch (control) {
    case CC_SpinBox: drawSpinBox(option, painter, widget); return;
    case CC_ComboBox: drawComboBox(option, painter, widget); return;
    case CC_ScrollBar: {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider)
            return;
        // Only the slider is painted; the groove and the page areas stay as the background.
        const QRect handle = proxy()->subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
        // The side across the bar, whichever way it runs; half of it rounds the slider's ends.
        const int thickness = slider->orientation == Qt::Horizontal ? handle.height() : handle.width();
        drawScaledRoundedRect(*painter, handle, Qt::NoPen, current(option, QPalette::AlternateBase), thickness / 2);
        return;
    }
    case CC_ToolButton: drawToolButton(option, painter, widget); return;
    default: QProxyStyle::drawComplexControl(control, option, painter, widget); return;
    }
}

// Draws the frame and the two arrows; the number is shown by the spin box's own line edit. A
// frameless box has no background either.
void VeskoStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!spin)
        return;
    if (spin->frame)
        drawFieldFrame(option, painter, QPalette::Base);
    if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    // The arrows are placed from the middle outwards. At a height of 30 the middle is 15: the up
    // chevron, 6 high, starts at 3 and the down one at 21, so both keep 6 away from it.
    const int half = option->rect.height() / 2;
    const bool enabled = option->state & State_Enabled;
    const auto arrow = [&](SubControl button, QAbstractSpinBox::StepEnabledFlag step, int direction, int y) {
        const QRect b = subControlRect(CC_SpinBox, option, button, widget);
        // At the top or bottom of the range the arrow that cannot step further is drawn as
        // disabled, though the box is enabled.
        const bool active = enabled && (spin->stepEnabled & step);
        const QColor colour = active ? m_palette.color(QPalette::Active, spin->activeSubControls & button
                                                                             ? QPalette::Button
                                                                             : QPalette::Text)
                                     : m_palette.color(QPalette::Disabled, QPalette::Text);
        // The button is 13 wide at scale 1, and one pixel less on each side leaves the 11 by 6
        // shape that drawPrimitiveArrow() uses.
        drawChevron(*painter, direction, QRect(b.x() + 1, y, b.width() - 2, paintLength(6)), QPen(colour, dpiScaled(2)));
    };
    arrow(SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, ArrowDirection::Up, half - paintLength(12));
    arrow(SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, ArrowDirection::Down, half + paintLength(6));
}

// Draws the field and its arrow; the text follows through CE_ComboBoxLabel.
void VeskoStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    drawFieldFrame(option, painter, QPalette::Base);
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return;
    const QRect a = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    const QColor colour = option->state & State_Enabled
                              ? m_palette.color(QPalette::Active, combo->activeSubControls & SC_ComboBoxArrow
                                                                      ? QPalette::Button
                                                                      : QPalette::Text)
                              : m_palette.color(QPalette::Disabled, QPalette::Text);
    // For a box of 120 by 36 the chevron is 11 by 6 and starts at 99 and 15, centred in the
    // arrow's area.
    drawChevron(*painter, ArrowDirection::Down,
                QRect(a.x() + 1, a.y() + (a.height() - paintLength(6)) / 2, a.width() - 2, paintLength(6)),
                QPen(colour, dpiScaled(2)));
}

// Draws panel, label and focus ring in this order, each over the one before.
void VeskoStyle::drawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!tool)
        return;
    const QRect b = proxy()->subControlRect(CC_ToolButton, option, SC_ToolButton, widget);
    if (tool->subControls & SC_ToolButton) {
        // A plain option is enough here, as the panel reads only rectangle, state and palette. The
        // label below needs the full tool button option, because its drawing casts to that type.
        QStyleOption panel(*option);
        panel.rect = b;
        proxy()->drawPrimitive(PE_PanelButtonTool, &panel, painter, widget);
    }
    QStyleOptionToolButton label(*tool);
    label.rect = b;
    proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
    // The ring stands out from what lies behind it: under the pointer that
    // is the hover fill (the accent reads at 2.9:1 on the dark theme's).
    const bool hovered = (option->state & State_Enabled) && (option->state & State_MouseOver);
    if (option->state & State_HasFocus)
        drawFocusRing(*painter, b, option->palette,
                      current(option, hovered ? QPalette::AlternateBase : QPalette::Window), 4);
}
