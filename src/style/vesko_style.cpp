/*
 * Sets up and measures the application's widgets on top of Fusion: the constructor loads the
 * theme's colours, polish() adjusts a widget's palette, flags and focus by its class, and the
 * geometry methods then answer Qt's questions about sizes and rectangles. The padding that
 * sizeFromContents() adds is taken off again by subElementRect() and the rectangles for spin boxes
 * and combo boxes, and the painting draws inside those, so a padding has to change in all of these
 * places together. The colours set here come from m_palette, which must be loaded before it is
 * read. Two icon caches are filled on first use by const methods.
 */
#include "style/vesko_style.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/icons.h"
#include "style/shared_painting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QListView>
#include <QMetaEnum>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

using Pellin::dpiScaled;

namespace {

// The fraction is dropped, not rounded: a scaled length of 2.5 becomes 2. Sums of separately
// scaled parts can therefore be a pixel shorter than the scaled sum.
int scaled(double length)
{
    return int(dpiScaled(length));
}

// A copy of the application font as it is at the call; a later change of that font does not reach
// fonts already handed out. Setting the pixel size replaces any point size the font had.
QFont sizedApplicationFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(scaled(pixelSize));
    return font;
}

} // namespace

const QString VeskoStyle::paletteFile = QStringLiteral("lmri:/theme/palette.csv");

// Matches the name against the keys that Q_ENUM registers for ColourRole, so a new role is known
// here as soon as it is in the enum; ColourRoleCount has to grow with it. An unknown name gives
// nullopt.
std::optional<VeskoStyle::ColourRole> VeskoStyle::Palette::roleFromName(const QString& name) const
{
    bool found = false;
    // The flag is needed because keyToValue() answers an unknown key with -1, which would
    // otherwise be cast to a role.
    const int value = QMetaEnum::fromType<ColourRole>().keyToValue(name.toLocal8Bit().constData(), &found);
    return found ? std::optional<ColourRole>(ColourRole(value)) : std::nullopt;
}

// The proxy takes ownership of the Fusion style made here, which handles whatever the overrides
// pass on.
VeskoStyle::VeskoStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    // Loading comes first, since colour() below reads the palette that this call fills.
    m_paletteLoaded = m_palette.load(paletteFile);
    // Read by name by the input rules below the style, which mark a refused
    // text in it.
    setProperty("negativeTextColour", colour(ErrorText));
}

VeskoStyle::~VeskoStyle() = default;

void setPaletteColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    palette.setBrush(QPalette::All, role, QBrush(colour));
}

// Only the QPalette part is copied; the extra ColourRole colours stay with the style and are
// reached through colour().
QPalette VeskoStyle::standardPalette() const
{
    return QPalette(m_palette);
}

QPalette VeskoStyle::acceptButtonPalette() const
{
    QPalette palette(m_palette);
    // setPaletteColour() writes every colour group, the disabled one too, so the disabled colour
    // has to be set after it. In the other order a disabled button would look enabled.
    setPaletteColour(palette, QPalette::Button, colour(Positive));
    palette.setColor(QPalette::Disabled, QPalette::Button, colour(QPalette::Disabled, Positive));
    setPaletteColour(palette, QPalette::ButtonText, colour(PositiveText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colour(QPalette::Disabled, PositiveText));
    return palette;
}

QPalette VeskoStyle::destructiveButtonPalette() const
{
    QPalette palette(m_palette);
    // The same order as in acceptButtonPalette(): all groups first, then the disabled group over
    // them.
    setPaletteColour(palette, QPalette::Button, colour(Negative));
    palette.setColor(QPalette::Disabled, QPalette::Button, colour(QPalette::Disabled, Negative));
    setPaletteColour(palette, QPalette::ButtonText, colour(NegativeText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colour(QPalette::Disabled, NegativeText));
    return palette;
}

// Colours the buttons by their role in the box; those with other roles keep their palette. Only
// buttons already in the box are reached, so one added later needs another call.
void VeskoStyle::polishButtonBox(QDialogButtonBox* box) const
{
    for (QAbstractButton* button : box->buttons()) {
        switch (box->buttonRole(button)) {
        case QDialogButtonBox::AcceptRole: button->setPalette(acceptButtonPalette()); break;
        case QDialogButtonBox::DestructiveRole: button->setPalette(destructiveButtonPalette()); break;
        default: break;
        }
    }
    box->setCenterButtons(true);
}

QFont VeskoStyle::titleFont()
{
    QFont font = sizedApplicationFont(24);
    font.setWeight(QFont::Light);
    return font;
}

QFont VeskoStyle::subtitleFont()
{
    return sizedApplicationFont(15);
}

QFont VeskoStyle::smallFont()
{
    return sizedApplicationFont(12);
}

// The ratio is part of the key, so screens of different density each get an icon of their own. It
// is compared exactly: 1.25 and 1.5 are two entries. Entries stay until the style is destroyed.
QIcon VeskoStyle::cachedArrowIcon(int direction, double ratio) const
{
    const auto key = std::make_pair(direction, ratio);
    const auto found = m_arrowIcons.find(key);
    if (found != m_arrowIcons.end())
        return found->second;
    return m_arrowIcons.emplace(key, Icons::multiSizeArrowIcon(direction, this, ratio)).first->second;
}

// Runs the base polish first, so that the settings below are made on top of it. The first matching
// branch wins and the order matters: CardButton and QTextEdit are excluded from the broader tests
// before their own empty branches, which leave them with the base polish alone.
void VeskoStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (!widget)
        return;
    // The current group of the style's palette, not of the widget's.
    const QPalette::ColorGroup current = m_palette.currentColorGroup();
    if (widget->inherits("QMenu") || widget->inherits("QTipLabel")) {
        // Menus and tool tips paint their own rounded panel.
        widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint);
        // Leaves the corners outside the rounded panel see-through. On Windows this works only
        // together with the frameless hint.
        widget->setAttribute(Qt::WA_TranslucentBackground);
    } else if (widget->inherits("QToolButton") && !widget->inherits("CardButton")) {
        // A tool bar makes its buttons no focus stops; here every one of them
        // is reached by Tab (the browser's kinds, a list's add and delete
        // buttons, the transport), while a click still leaves the focus where
        // the user was typing.
        if (widget->focusPolicy() == Qt::NoFocus && qobject_cast<QToolBar*>(widget->parentWidget()))
            widget->setFocusPolicy(Qt::TabFocus);
        // A tool button has no fill until the mouse is over it, so its label lies on the window
        // and takes the window's text colour. The disabled colour follows last, because the call
        // before it writes all groups.
        QPalette palette = widget->palette();
        setPaletteColour(palette, QPalette::ButtonText, m_palette.color(current, QPalette::WindowText));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                         m_palette.color(QPalette::Disabled, QPalette::WindowText));
        widget->setPalette(palette);
    } else if (widget->inherits("CardButton")) {
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(widget); area && !widget->inherits("QTextEdit")) {
        area->viewport()->setBackgroundRole(QPalette::Window);
    } else if (widget->inherits("QTextEdit")) {
    } else if (widget->inherits("QToolBar")) {
        widget->setBackgroundRole(QPalette::Window);
    } else if (widget->inherits("QTabBar")) {
        // Hover events have the tab under the mouse repainted, which drawControl() then fills.
        widget->setAttribute(Qt::WA_Hover);
        // Both Tab and a click give the bar the focus, from where the arrow keys change the tab.
        widget->setFocusPolicy(Qt::StrongFocus);
    } else if (widget->inherits("QComboBox")) {
        polishComboBox(widget);
    } else if (auto* box = qobject_cast<QDialogButtonBox*>(widget)) {
        polishButtonBox(box);
    } else if (widget->inherits("ColourButton")) {
        QPalette palette = widget->palette();
        setPaletteColour(palette, QPalette::Button, m_palette.color(current, QPalette::AlternateBase));
        widget->setPalette(palette);
    } else if (widget->inherits("InformationPopupButton")) {
        // Finds the first tool button at any depth below the widget; if there is none, nothing is
        // changed.
        if (auto* button = widget->findChild<QToolButton*>())
            button->setIcon(Icons::loadIcon(QStringLiteral("information")));
    }
}

// The widget must be a QComboBox: the cast is unchecked and relies on the test in polish(). Three
// nested palettes are set up here, for the combo, its popup frame and the list inside, because
// each child would otherwise inherit roles given a special meaning in its parent.
void VeskoStyle::polishComboBox(QWidget* widget) const
{
    auto* combo = static_cast<QComboBox*>(widget);
    // The colours come from this style's theme, not from the combo's own
    // palette: on a theme switch the widgets are polished before the new
    // theme's palette reaches them, and the colours set here stay set, so
    // a palette read from the widget would keep the old theme's text.
    QPalette palette = combo->palette();
    const QPalette::ColorGroup current = m_palette.currentColorGroup();
    setPaletteColour(palette, QPalette::ButtonText, m_palette.color(current, QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, m_palette.color(QPalette::Disabled, QPalette::Text));
    QColor placeholder = m_palette.color(current, QPalette::Text);
    // 128 of 255, so the placeholder is the text colour at about half strength.
    placeholder.setAlpha(128);
    setPaletteColour(palette, QPalette::PlaceholderText, placeholder);
    combo->setPalette(palette);
    QAbstractItemView* view = combo->view();
    if (!view)
        return;
    // The flags may be changed only when the list has a window of its own. Otherwise window() is
    // the dialog holding the combo, which would itself be turned into a popup.
    if (QWidget* window = view->window(); window && window != combo->window()) {
        window->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        window->setAttribute(Qt::WA_TranslucentBackground);
    }
    // drawShapedFrame() fills with Window and outlines with AlternateBase, so these two roles give
    // the popup the field's background and an accent outline.
    if (auto* container = qobject_cast<QFrame*>(view->parentWidget())) {
        QPalette framePalette = container->palette();
        setPaletteColour(framePalette, QPalette::Window, m_palette.color(current, QPalette::Base));
        setPaletteColour(framePalette, QPalette::AlternateBase, m_palette.color(current, QPalette::Highlight));
        container->setPalette(framePalette);
        container->setContentsMargins(2, 2, 2, 2);
    }
    if (auto* list = qobject_cast<QListView*>(view)) {
        // The scroll bar handle is painted in AlternateBase. It gets the theme's own colour back
        // here, since the popup frame above uses that role for its accent outline.
        QPalette barPalette = palette;
        setPaletteColour(barPalette, QPalette::AlternateBase, m_palette.color(current, QPalette::AlternateBase));
        list->horizontalScrollBar()->setPalette(barPalette);
        list->verticalScrollBar()->setPalette(barPalette);
        list->setSpacing(2);
        list->setFrameShape(QFrame::Box);
        list->setLineWidth(4);
        QPalette listPalette = list->palette();
        // With AlternateBase equal to Base the list's own outline disappears into the popup's
        // fill, and only the outer frame is seen.
        setPaletteColour(listPalette, QPalette::AlternateBase, m_palette.color(current, QPalette::Base));
        list->setPalette(listPalette);
    }
}

// Lengths before scaling; metrics not named here are Fusion's. The indicator size of 20 is
// repeated in subElementRect(), and the two have to agree.
int VeskoStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    // A tool-bar separator is a thin line: the workspace tool bar, the
    // browser and the properties panel fit side by side in a window 1024
    // pixels wide.
    case PM_ToolBarSeparatorExtent:
    case PM_DefaultFrameWidth:
    case PM_ToolBarItemSpacing: return scaled(2);
    case PM_ToolBarItemMargin: return scaled(4);
    case PM_SplitterWidth: return scaled(6);
    case PM_MenuHMargin:
    case PM_MenuVMargin: return scaled(8);
    case PM_ScrollBarExtent:
    case PM_TabBarTabVSpace: return scaled(16);
    case PM_TabBarTabHSpace:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return scaled(20);
    case PM_TabBarBaseOverlap:
    case PM_ToolBarFrameWidth: return 0;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int VeskoStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_EtchDisabledText:
    // With 0 the list drops down below the field instead of opening over it like a menu.
    case SH_ComboBox_Popup:
    case SH_ItemView_ShowDecorationSelected: return 0;
    case SH_LineEdit_PasswordCharacter: return 0x2022;
    case SH_ComboBox_AllowWheelScrolling: return 1;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

// Adds the padding around the contents. At a scale of 1 a line edit of 80 by 16 becomes 100 by 36,
// and SE_LineEditContents takes 10 off each side to give the same 80 by 16 back.
QSize VeskoStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    const int w = size.width(), h = size.height();
    switch (type) {
    case CT_PushButton: return {w + scaled(28), h + scaled(28)};
    // 28 + 4 is where SE_CheckBoxContents begins: a 20 wide indicator and three margins of 4.
    case CT_CheckBox: return {w + scaled(28) + scaled(4), std::max(h, scaled(28))};
    case CT_RadioButton: return {std::max(w, scaled(28)), std::max(h, scaled(28))};
    case CT_ToolButton: return {w + scaled(8), h + scaled(8)};
    case CT_ComboBox:
        // 21 is the arrow's share in comboBoxRect(). Of the 24, drawComboLabel() uses 10 on each
        // side of the text.
        return {w + scaled(21) + pixelMetric(PM_TextCursorWidth, option, widget) + scaled(24), h + scaled(20)};
    case CT_ProgressBar: return {w, scaled(18)};
    case CT_LineEdit: return {w + scaled(20), h + scaled(20)};
    case CT_SpinBox:
        if (qstyleoption_cast<const QStyleOptionSpinBox*>(option))
            return {w + scaled(10) + scaled(10) + pixelMetric(PM_TextCursorWidth, option, widget) + scaled(11)
                        + scaled(10),
                    h};
        return size;
    default: return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
}

// The inner rectangles of simple controls. Without an option there is no rectangle to divide, so
// the base style answers.
QRect VeskoStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (!option)
        return QProxyStyle::subElementRect(element, option, widget);
    const QRect r = option->rect;
    const int m = scaled(4), indicator = scaled(20);
    switch (element) {
    case SE_PushButtonContents:
        if (!qstyleoption_cast<const QStyleOptionButton*>(option))
            return {};
        return visualRect(option->direction, r, r.adjusted(scaled(12), scaled(12), -scaled(12), -scaled(12)));
    case SE_CheckBoxIndicator:
    // Centred in the height: in a row 28 high, an indicator of 20 starts at 4.
    case SE_RadioButtonIndicator: return {m, (r.height() - indicator) / 2, indicator, indicator};
    case SE_CheckBoxContents:
    case SE_RadioButtonContents: return QRect(QPoint(r.left() + indicator + 2 * m + m, r.top()), r.bottomRight());
    case SE_CheckBoxFocusRect:
    // The indicator with a margin of 4 on each side, 20 + 8 = 28, so the ring surrounds the box
    // and not the label.
    case SE_RadioButtonFocusRect: return {0, (r.height() - scaled(28)) / 2, scaled(28), scaled(28)};
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel: return r;
    case SE_TabWidgetTabContents:
        return QProxyStyle::subElementRect(SE_TabWidgetTabPane, option, widget)
            .adjusted(scaled(4), scaled(6), -scaled(4), -scaled(4));
    case SE_LineEditContents:
        if (!qstyleoption_cast<const QStyleOptionFrame*>(option))
            return {};
        return visualRect(option->direction, r, r.adjusted(scaled(10), scaled(10), -scaled(10), -scaled(10)));
    default: return QProxyStyle::subElementRect(element, option, widget);
    }
}

// Corners are worked out from left to right and mirrored at the end. QRect's right() is the last
// pixel inside, so width is one less than the real width, while height is the full one. For a box
// of 100 by 30 at scale 1, width is 99, the up button spans 78 to 90 in rows 0 to 14, and the down
// button takes rows 15 to 29. Without buttons both are empty and the edit field gets everything.
QRect VeskoStyle::spinBoxRect(const QStyleOptionComplex* option, SubControl subControl) const
{
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!spin)
        return {};
    const QRect r = option->rect;
    const int width = r.right() - r.left(), height = r.bottom() - r.top() + 1;
    const bool buttons = spin->buttonSymbols != QAbstractSpinBox::NoButtons;
    QRect result;
    switch (subControl) {
    case SC_SpinBoxUp:
        if (buttons)
            result = QRect(QPoint(width - scaled(21), 0), QPoint(width - scaled(9), height / 2 - 1));
        break;
    case SC_SpinBoxDown:
        if (buttons)
            result = QRect(QPoint(width - scaled(21), height / 2), QPoint(width - scaled(9), height - 1));
        break;
    case SC_SpinBoxFrame: result = r; break;
    case SC_SpinBoxEditField:
        result = buttons ? QRect(QPoint(0, 0), QPoint(width - scaled(21), r.bottom() - r.top())) : r;
        break;
    default: return {};
    }
    return visualRect(option->direction, r, result);
}

// Here both width and height are the last pixel's offset. A box of 120 by 36 at scale 1 has its
// arrow from 98 to 110, over rows 0 to 35.
QRect VeskoStyle::comboBoxRect(const QStyleOptionComplex* option, SubControl subControl) const
{
    const QRect r = option->rect;
    const int width = r.right() - r.left(), height = r.bottom() - r.top();
    QRect result;
    switch (subControl) {
    case SC_ComboBoxFrame: result = r; break;
    case SC_ComboBoxEditField: result = QRect(QPoint(0, 0), QPoint(width - scaled(21), height)); break;
    case SC_ComboBoxArrow: result = QRect(QPoint(width - scaled(21), 0), QPoint(width - scaled(9), height)); break;
    // Opens the list 6 lower, leaving a gap below the field.
    case SC_ComboBoxListBoxPopup: result = r.translated(0, scaled(6)); break;
    default: result = QRect(0, 0, 1, 1); break;
    }
    return visualRect(option->direction, r, result);
}

// Divides the bar into the part before the slider, the slider and the part after it. There are no
// arrow buttons: their sub-controls get an empty rectangle.
QRect VeskoStyle::scrollBarRect(const QStyleOptionComplex* option, SubControl subControl, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider)
        return {};
    const QRect r = option->rect;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    // In 64 bits, because the difference of two ints may not fit in one.
    const qint64 range = qint64(slider->maximum) - slider->minimum;
    int sliderLength = length;
    if (range != 0) {
        sliderLength = proxy()->pixelMetric(PM_ScrollBarSliderMin, option, widget);
        if (range >= 0 && range <= 1073741823) {
            // The slider's share of the bar is the page's share of the whole document: with length
            // 200, range 300 and page 100 it is 100 * 200 / 400 = 50.
            const qint64 proportional =
                std::min<qint64>(length, qint64(slider->pageStep) * length / (range + slider->pageStep));
            sliderLength = std::max<int>(sliderLength, int(proportional));
        }
        // A bar shorter than the minimum slider is filled by it, which keeps the span below from
        // going negative.
        sliderLength = std::min(sliderLength, length);
    }
    // The slider can travel only over what it leaves free. With length 200 and slider 50, position
    // 150 of 0 to 300 starts it at 75.
    const int start = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                              length - sliderLength, slider->upsideDown);
    const int inset = scaled(2);
    // Turns distances along and across the bar into a rectangle for either orientation. Only the
    // slider is inset; the page areas keep the full thickness, so clicks at the edge still count.
    auto along = [&](int from, int size, int across) {
        return horizontal ? QRect(r.x() + from, r.y() + across, size, r.height() - 2 * across)
                          : QRect(r.x() + across, r.y() + from, r.width() - 2 * across, size);
    };
    switch (subControl) {
    case SC_ScrollBarSlider: return along(start, sliderLength, inset);
    case SC_ScrollBarAddPage: return along(start + sliderLength, length - start - sliderLength, 0);
    case SC_ScrollBarSubPage: return along(0, start, 0);
    case SC_ScrollBarGroove: return r;
    default: return {};
    }
}

QRect VeskoStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                 const QWidget* widget) const
{
    if (!option)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    switch (control) {
    case CC_SpinBox: return spinBoxRect(option, subControl);
    case CC_ComboBox: return comboBoxRect(option, subControl);
    case CC_ScrollBar: return scrollBarRect(option, subControl, widget);
    default: return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

QIcon VeskoStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Without a widget the arrows are made for the primary screen.
    const double ratio = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    switch (icon) {
    case SP_DirIcon: return Icons::loadIcon(QStringLiteral("folder"));
    case SP_LineEditClearButton: return Icons::loadIcon(QStringLiteral("clear_edit"));
    case SP_ArrowUp: return cachedArrowIcon(ArrowDirection::Up, ratio);
    case SP_ArrowDown: return cachedArrowIcon(ArrowDirection::Down, ratio);
    case SP_ArrowLeft: return cachedArrowIcon(ArrowDirection::Left, ratio);
    case SP_ArrowRight: return cachedArrowIcon(ArrowDirection::Right, ratio);
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton: {
        // Every tool bar asks for one as it is made, and the base style reads
        // its image files for each: read once per direction.
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        // The widget is not part of the key: the icon made for the first bar serves the later ones
        // of the same direction.
        const auto key = std::make_pair(int(icon), int(direction));
        const auto found = m_extensionIcons.find(key);
        if (found != m_extensionIcons.end())
            return found->second;
        return m_extensionIcons.emplace(key, QProxyStyle::standardIcon(icon, option, widget)).first->second;
    }
    default: return QProxyStyle::standardIcon(icon, option, widget);
    }
}
