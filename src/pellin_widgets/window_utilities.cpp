/*
 * Free functions that adjust a rectangle, font, layout or widget of the caller and keep no state
 * of their own. The two screen helpers share one centring routine and fall back on the primary
 * screen, and the compiled-in font loader falls back on the file loader. The Tab helpers read or
 * relink Qt's focus chain. takeTabFocusWhileListing alone has a lasting effect after it returns,
 * through the connections it makes between model and view.
 */
#include "pellin_widgets/window_utilities.h"

#include "pellin_widgets/input/special_value_text_selector.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QRect>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <algorithm>

namespace {

// Centres the rectangle on the area, keeping its size; QRect's corners are
// inclusive, so the size is taken as right - left.
void centreOn(QRect& rect, const QRect& area)
{
    const int w = rect.right() - rect.left();
    const int h = rect.bottom() - rect.top();
    // A rectangle from 0 to 99 on an area from 0 to 1919 has w = 99, so left = 959 - 49 = 910 and
    // right = 1009: still 100 pixels wide.
    const int left = (area.left() + area.right()) / 2 - w / 2;
    const int top = (area.top() + area.bottom()) / 2 - h / 2;
    rect.setCoords(left, top, left + w, top + h);
}

QRect primaryAvailableGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void ensureOnScreen(QRect& rect)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        // One shared pixel is enough to leave the rectangle alone. The available geometry leaves
        // out space the desktop reserves, such as a task bar, so a rectangle lying wholly behind
        // one counts as off the screen.
        if (rect.intersects(screen->availableGeometry()))
            return;
    }
    const QRect area = primaryAvailableGeometry();
    if (!area.isNull())
        centreOn(rect, area);
}

void fitAndCentreOnScreen(QRect& rect, const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    const QRect area = screen ? screen->availableGeometry() : primaryAvailableGeometry();
    if (area.isNull())
        return;
    // The size is cut before centring, which works from the final size; a rectangle that already
    // fits is never enlarged.
    if (rect.width() > area.width())
        rect.setWidth(area.width());
    if (rect.height() > area.height())
        rect.setHeight(area.height());
    centreOn(rect, area);
}

QColor blendColours(const QColor& c1, const QColor& c2, double t)
{
    if (c1 == c2 || t <= 0.0)
        return c1;
    if (t >= 1.0)
        return c2;
    if (!c1.isValid()) {
        QColor c = c2;
        // t replaces the colour's own alpha, so t = 0.25 shows c2 at a quarter opacity.
        if (c.isValid())
            c.setAlphaF(static_cast<float>(t));
        return c;
    }
    if (!c2.isValid()) {
        QColor c = c1;
        c.setAlphaF(static_cast<float>(1.0 - t));
        return c;
    }
    // Linear per channel: from 0.2 to 0.6 at t = 0.25 gives 0.3.
    const auto mix = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
    return QColor::fromRgbF(mix(c1.redF(), c2.redF()), mix(c1.greenF(), c2.greenF()), mix(c1.blueF(), c2.blueF()),
                            mix(c1.alphaF(), c2.alphaF()));
}

void loadApplicationFont(const QString& path)
{
    // No font file comes near this; a larger file is not read into memory.
    constexpr qint64 maxFontBytes = 64 * 1024 * 1024;
    QFile file(path);
    if (!file.exists() || file.size() > maxFontBytes || !file.open(QIODevice::ReadOnly))
        return;
    QFontDatabase::addApplicationFontFromData(file.readAll());
}

void loadCompiledInApplicationFont(const QString& resourcePath)
{
    const QResource resource(resourcePath);
    // The font database needs the plain bytes of the font. For a compressed resource data() points
    // at the packed bytes, so it goes through QFile, which unpacks while reading.
    if (!resource.isValid() || !resource.data() || resource.size() <= 0
        || resource.compressionAlgorithm() != QResource::NoCompression) {
        loadApplicationFont(resourcePath);
        return;
    }
    QFontDatabase::addApplicationFontFromData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
}

void setFontPointSize(QWidget* widget, int pointSize)
{
    if (!widget || pointSize <= 0)
        return;
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
}

QFont scaledFont(const QFont& font, double factor)
{
    QFont scaled = font;
    // A QFont has its size in one unit and reports -1 for the other, so the positive one is
    // scaled. Pixels are whole numbers: 13 at factor 1.25 is 16.25 and rounds to 16, and 1 is the
    // floor because Qt refuses a size of zero.
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(font.pixelSize() * factor + 0.5)));
    else if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    return scaled;
}

void setLayoutItemAlignment(QLayout* layout, QWidget* widget, Qt::Alignment alignment)
{
    if (!layout || !widget)
        return;
    const int index = layout->indexOf(widget);
    if (index < 0)
        return;
    if (QLayoutItem* item = layout->itemAt(index)) {
        item->setAlignment(alignment);
        // Setting the alignment on the item does not tell the layout, which would go on using its
        // cached geometry.
        layout->invalidate();
    }
}

void installSpecialValueTextSelector(QObject* spinBox)
{
    if (auto* box = qobject_cast<QAbstractSpinBox*>(spinBox))
        new SpecialValueTextSelector(box);
}

void drawViewportFocusFrame(QAbstractScrollArea& view)
{
    if (!view.hasFocus() && !view.viewport()->hasFocus())
        return;
    QPainter painter(view.viewport());
    QStyleOptionFocusRect option;
    option.initFrom(&view);
    option.rect = view.viewport()->rect();
    // Some styles draw the frame only when focus came from the keyboard, and the view's own state
    // lacks the focus flag when the viewport holds it; both flags are therefore forced.
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    view.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &view);
}

bool takesTabFocus(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy();
}

void chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    const auto proxied = [](QWidget* widget) {
        // The depth limit ends the walk should proxies point at each other in a ring.
        for (int depth = 0; widget && widget->focusProxy() && depth < 16; ++depth)
            widget = widget->focusProxy();
        return widget;
    };
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        QWidget* next = proxied(widget);
        if (previous && next)
            QWidget::setTabOrder(previous, next);
        // A null entry is stepped over without breaking the chain: {A, null, C} links A to C.
        previous = next ? next : previous;
    }
}

QWidget* firstTabFocusControl(QWidget* within)
{
    if (!within || !within->isEnabled())
        return nullptr;
    // Shown once `within` is: a window being built gives the focus to its
    // control when it shows.
    const auto takes = [within](const QWidget* widget) {
        return (widget == within || widget->isVisibleTo(within)) && widget->isEnabled() &&
               (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
    };
    if (takes(within))
        return within;
    // One round of the chain at most.
    QWidget* widget = within->nextInFocusChain();
    // The focus chain is a ring through the whole window in which outside widgets may lie between
    // those inside, so the walk skips outsiders instead of stopping at the first; it ends on
    // coming back to the start.
    for (int steps = 0; widget && widget != within && steps < 100000; ++steps, widget = widget->nextInFocusChain())
        if (within->isAncestorOf(widget) && takes(widget))
            return widget;
    return nullptr;
}

void takeTabFocusWhileListing(QAbstractItemView& view)
{
    const auto follow = [&view] {
        const QAbstractItemModel* model = view.model();
        // Rows are counted under the view's root index, so a view opened on an empty branch is no
        // Tab stop even if the model has rows elsewhere.
        view.setFocusPolicy(model && model->rowCount(view.rootIndex()) > 0 ? Qt::StrongFocus : Qt::NoFocus);
    };
    follow();
    QAbstractItemModel* model = view.model();
    if (!model)
        return;
    // With the view as context the connections end when it is destroyed, before the captured
    // reference could dangle. A model set later is not connected, so the call has to be repeated
    // after a change of model.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &view, follow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &view, follow);
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, follow);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &view, follow);
}
