/*
 * Paints a step's bubble by hand and turns presses on its painted buttons into signals. The
 * setters store a value and call invalidate, which marks the cached size as stale with a negative
 * width. The next sizeHint call runs computeLayout, which fills in the size, the rectangles, the
 * dot position and the description's lines together. Painting, the rectangle getters and
 * mousePressEvent therefore call sizeHint before reading any of these.
 */
#include "widgets/walkthrough_tool_tip.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/vesko_style.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

double scaled(double length)
{
    return Pellin::dpiScaled(length);
}

// Lengths of the bubble, in logical pixels.
double padding() { return scaled(20); }
double spacing() { return scaled(9); }
double closeSize() { return scaled(16); }
double buttonPaddingX() { return scaled(8); }
double buttonPaddingY() { return scaled(4); }
double dotRadius() { return scaled(3); }

// The labels are looked up in QWidget's translation context, not this class's, so their
// translations must be filed there.
QString buttonText(const char* text)
{
    return QWidget::tr(text);
}

} // namespace

WalkthroughToolTip::WalkthroughToolTip(QWidget* parent)
    : QWidget(parent)
    , m_subtitleFont(VeskoStyle::subtitleFont())
    , m_smallFont(VeskoStyle::smallFont())
    , m_closeIcon(QStringLiteral("lmri:/icons/close_tooltip.svg"))
{
    setObjectName(QStringLiteral("walkthroughToolTip"));
}

WalkthroughToolTip::~WalkthroughToolTip() = default;

void WalkthroughToolTip::invalidate()
{
    m_sizeHint = QSize(-1, -1);
    updateGeometry();
    update();
    tellReadersLater();
}

void WalkthroughToolTip::tellReadersLater()
{
    // One step change runs five setters; the pending flag folds them into one announcement, made
    // from the event loop once all texts are in place. A hidden bubble needs none, as showEvent
    // announces it.
    if (m_tellPending || !isVisible() || !QAccessible::isActive())
        return;
    m_tellPending = true;
    // The bubble may be hidden before the queued call runs, so visibility is tested again, after
    // the flag is cleared for later changes. With this as context, Qt drops the call if the bubble
    // is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_tellPending = false;
            if (isVisible())
                tellReaders();
        },
        Qt::QueuedConnection);
}

void WalkthroughToolTip::tellReaders()
{
    if (!QAccessible::isActive())
        return;
    for (QAccessible::Event kind : {QAccessible::NameChanged, QAccessible::DescriptionChanged, QAccessible::Alert}) {
        QAccessibleEvent told(this, kind);
        QAccessible::updateAccessibility(&told);
    }
}

void WalkthroughToolTip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tellReaders();
}

QString WalkthroughToolTip::backText()
{
    return buttonText("Back");
}

QString WalkthroughToolTip::nextText() const
{
    return buttonText(isLastStep() ? "Finish" : "Next");
}

void WalkthroughToolTip::setTitle(const QString& title)
{
    m_title = title;
    invalidate();
}

void WalkthroughToolTip::setText(const QString& text)
{
    m_text = text;
    invalidate();
}

void WalkthroughToolTip::setDescription(const QString& description)
{
    m_description = description;
    m_descriptionLayout.clearLayout();
    invalidate();
}

void WalkthroughToolTip::setProgress(std::size_t index, std::size_t count)
{
    m_index = index;
    m_count = count;
    invalidate();
}

void WalkthroughToolTip::setNavigable(bool navigable)
{
    m_navigable = navigable;
    invalidate();
}

QSize WalkthroughToolTip::sizeHint() const
{
    if (m_sizeHint.width() < 0)
        computeLayout();
    return m_sizeHint;
}

QRectF WalkthroughToolTip::closeRect() const
{
    sizeHint();
    return m_closeRect;
}

QRectF WalkthroughToolTip::backRect() const
{
    sizeHint();
    return m_backRect;
}

QRectF WalkthroughToolTip::nextRect() const
{
    sizeHint();
    return m_nextRect;
}

void WalkthroughToolTip::layoutDescription(double width) const
{
    m_descriptionLayout.clearLayout();
    m_descriptionLayout.setText(m_description);
    m_descriptionLayout.setFont(m_smallFont);
    const QFontMetricsF metrics(m_smallFont);
    double y = 0;
    m_descriptionLayout.beginLayout();
    for (QTextLine line = m_descriptionLayout.createLine(); line.isValid(); line = m_descriptionLayout.createLine()) {
        line.setLineWidth(width);
        y += metrics.leading();
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_descriptionLayout.endLayout();
}

void WalkthroughToolTip::computeLayout() const
{
    const QFontMetricsF small(m_smallFont);
    const QFontMetricsF subtitle(m_subtitleFont);
    const double hS = small.height();
    const double hT = subtitle.height();
    const double P = padding();
    const double S = spacing();
    const double K = closeSize();
    const double r = dotRadius();
    // At least one, so that zero steps give no negative gap width below; the footer then reserves
    // one dot although paintEvent draws none.
    const double count = double(std::max<std::size_t>(m_count, 1));

    // Measured over all three labels, so both buttons are equally wide and the width does not
    // depend on whether Next or Finish shows.
    double widest = 0;
    for (const char* label : {"Back", "Next", "Finish"})
        widest = std::max(widest, small.horizontalAdvance(buttonText(label)));
    const double bw = 2 * buttonPaddingX() + widest;
    const double bh = 2 * buttonPaddingY() + hS;
    // A gap of one radius separates the dots: three dots of radius 3 take 3 * 6 + 2 * 3 = 24.
    const double dots = count * 2 * r + (count - 1) * r;
    // The dots are centred, so each side needs a button and a gap; room for Back is kept on the
    // first step too, where it is not drawn.
    const double footerWidth = dots + (m_navigable ? 2 * (bw + P) : 0.0);
    const double footerHeight = m_navigable ? bh : 2 * r;
    const double headerWidth =
        std::max(small.horizontalAdvance(m_title), subtitle.horizontalAdvance(m_text)) + S + K;
    // Header and footer alone set the width; the description wraps to it, so its height is known
    // only after layoutDescription.
    const double w = std::max(footerWidth, headerWidth);
    layoutDescription(w);
    const bool hasLines = m_descriptionLayout.lineCount() > 0;
    const double descriptionHeight = hasLines ? m_descriptionLayout.boundingRect().height() + S : 0.0;
    const int W = int(std::ceil(w + 2 * P));
    const int H = int(std::ceil(hS + hT + S + descriptionHeight + footerHeight + 2 * P));

    // The texts end S before the close button, the same S + K that headerWidth added. For w = 200,
    // P = 20, S = 9 and K = 16, W is 240 and the title gets 175.
    m_titleRect = QRectF(P, P, W - 2 * P - K - S, hS);
    m_textRect = QRectF(P, P + hS, W - 2 * P - K - S, hT);
    m_descriptionOrigin = QPointF(std::trunc(P), std::trunc(P + hS + hT + S));
    m_closeRect = QRectF(W - P - K, P, K, K);
    m_backRect = QRectF(P, H - P - bh, std::trunc(bw), std::trunc(bh));
    m_nextRect = QRectF(W - P - bw, H - P - bh, std::trunc(bw), std::trunc(bh));
    // Centres lie three radii apart, as in paintEvent: three dots of radius 3 sit at -9, 0 and +9
    // from the middle.
    m_firstDot = QPointF(W / 2.0 - (count - 1) * 3 * r / 2, H - P - footerHeight / 2);
    m_sizeHint = QSize(W, H);
}

void WalkthroughToolTip::paintEvent(QPaintEvent*)
{
    sizeHint();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor button = palette().color(QPalette::Current, QPalette::Button);
    const QColor text = palette().color(QPalette::Current, QPalette::ButtonText);

    painter.setPen(QPen(button.darker(114), 1));
    painter.setBrush(button);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    painter.setPen(text);
    painter.setFont(m_smallFont);
    painter.drawText(m_titleRect, Qt::AlignLeft | Qt::AlignBottom, m_title);
    painter.setFont(m_subtitleFont);
    painter.drawText(m_textRect, Qt::AlignLeft | Qt::AlignTop, m_text);
    m_descriptionLayout.draw(&painter, m_descriptionOrigin);

    const QRect close = m_closeRect.toRect();
    painter.drawPixmap(close, m_closeIcon.pixmap(close.size(), QIcon::Normal, QIcon::Off));

    const double r = dotRadius();
    painter.setPen(QPen(text, 1));
    for (std::size_t i = 0; i < m_count; ++i) {
        painter.setBrush(i == m_index ? QBrush(text) : Qt::NoBrush);
        painter.drawEllipse(m_firstDot + QPointF(3 * r * double(i), 0), r, r);
    }

    if (!m_navigable)
        return;
    painter.setFont(m_smallFont);
    const auto drawButton = [&](const QRectF& area, const QString& label) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(text);
        painter.drawRoundedRect(area, 4, 4);
        painter.setPen(button);
        painter.drawText(area, Qt::AlignCenter, label);
    };
    // This condition must match the one in mousePressEvent, or a press could hit a button that is
    // not shown.
    if (m_index != 0)
        drawButton(m_backRect, backText());
    drawButton(m_nextRect, nextText());
}

void WalkthroughToolTip::mousePressEvent(QMouseEvent* event)
{
    sizeHint();
    const QPointF at = event->position();
    // Requests go out on the press itself, since the overlay hands over presses but no releases.
    // Closing works on steps without navigation too.
    if (m_closeRect.contains(at))
        emit closeRequested();
    else if (m_navigable && m_index != 0 && m_backRect.contains(at))
        emit backRequested();
    else if (m_navigable && m_nextRect.contains(at))
        emit nextRequested();
}
