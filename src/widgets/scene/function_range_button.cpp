/*
 * Draws one range as a push button look-alike: the text decides the height, the state the colours,
 * and a mouse press goes out through pressed(). The widget never changes its own state; that is
 * left to the callers of setState. Measuring and painting use the same font and text flags, so the
 * caption wraps by the same rules in both.
 */
#include "widgets/scene/function_range_button.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>
#include <limits>

namespace {

constexpr int RangeButtonWidth = 80;
constexpr int RangeTextFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

FunctionRangeButton::FunctionRangeButton(QWidget* parent)
    : QWidget(parent)
{
    // Has Qt repaint the widget when the pointer enters or leaves.
    setAttribute(Qt::WA_Hover);
    QFont small = font();
    small.setPointSizeF(10.0);
    setFont(small);
    QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

FunctionRangeButton::~FunctionRangeButton() = default;

void FunctionRangeButton::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The height depends on the text, so the layout must ask for it again; a new state needs only
    // a repaint.
    updateGeometry();
    update();
}

void FunctionRangeButton::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

QSize FunctionRangeButton::sizeHint() const
{
    return QSize(RangeButtonWidth, heightForWidth(RangeButtonWidth));
}

QSize FunctionRangeButton::minimumSizeHint() const
{
    return sizeHint();
}

int FunctionRangeButton::heightForWidth(int width) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    const QSize chrome = style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(-1, -1), this);
    // With a chrome of 16 by 10, a width of 80 leaves 64 for the text; text 25.2 high then gives
    // 10 + 26 = 36. The lower bound of 1 covers widths below the chrome's.
    const qreal textWidth = std::max<qreal>(1.0, width - chrome.width());
    const QRectF text = QFontMetricsF(font()).boundingRect(
        QRectF(0, 0, textWidth, std::numeric_limits<qreal>::max()), RangeTextFlags, m_text);
    return chrome.height() + int(std::ceil(text.height()));
}

void FunctionRangeButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= QStyle::State_Raised;
    if (underMouse() && hasMouseTracking())
        option.state |= QStyle::State_MouseOver;
    option.text = m_text;
    const QPalette application = QApplication::palette();
    QPalette::ColorRole background = QPalette::Window;
    QPalette::ColorRole foreground = QPalette::WindowText;
    if (m_state == Mixed) {
        background = QPalette::AlternateBase;
    } else if (m_state == Common) {
        background = QPalette::Button;
        foreground = QPalette::ButtonText;
    }
    // Set for all colour groups, so the style finds the same colours in an active, inactive or
    // disabled window.
    option.palette.setBrush(QPalette::All, QPalette::Button,
                            QBrush(application.color(QPalette::Current, background)));
    option.palette.setBrush(QPalette::All, QPalette::ButtonText,
                            QBrush(application.color(QPalette::Current, foreground)));
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    style()->drawItemText(&painter, contents, RangeTextFlags, option.palette, isEnabled(), m_text,
                          QPalette::ButtonText);
}

void FunctionRangeButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Sent on the press, not the release, and for whichever mouse button.
    emit pressed();
}
