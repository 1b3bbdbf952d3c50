#include "pellin_widgets/input/whole_text_tool_tip.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QToolTip>

namespace {

// A bounded text broken into lines for a tool tip: at a space near a line's
// end where one is, else inside the word (a text of one long word).
QStringList linesOf(const QString& text)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString rest = paragraph;
        while (rest.size() > WholeTextToolTip::lineLength) {
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), WholeTextToolTip::lineLength);
            if (cut < WholeTextToolTip::lineLength / 2)
                cut = WholeTextToolTip::lineLength;
            lines << rest.left(cut);
            rest = rest.mid(cut).trimmed();
        }
        lines << rest;
    }
    return lines;
}

// The room a line edit gives its text: its frame, the margins the style puts
// around the text and the field's own text margins taken off.
int textRoom(const QLineEdit& field)
{
    const QMargins margins = field.textMargins();
    const int frame =
        field.hasFrame() ? 2 * field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field) : 0;
    // QLineEdit keeps two pixels either side of its text.
    constexpr int lineEditMargins = 4;
    return field.contentsRect().width() - margins.left() - margins.right() - frame - lineEditMargins;
}

} // namespace

void WholeTextToolTip::install(QLineEdit& field)
{
    // A spin box's or date field's text is its own short number.
    if (qobject_cast<QAbstractSpinBox*>(field.parentWidget()))
        return;
    of(field);
}

void WholeTextToolTip::elide(QLabel& label, const QString& text)
{
    WholeTextToolTip* rule = of(label);
    rule->m_isLabel = true;
    rule->m_text = text;
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    // The panel's width, not the text's.
    label.setSizePolicy(QSizePolicy::Ignored, label.sizePolicy().verticalPolicy());
    rule->refreshLabel();
}

WholeTextToolTip* WholeTextToolTip::of(QWidget& widget)
{
    if (auto* existing = widget.findChild<WholeTextToolTip*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* rule = new WholeTextToolTip(widget);
    widget.installEventFilter(rule);
    return rule;
}

QString WholeTextToolTip::toolTipFor(const QString& text, const QString& before)
{
    QString shown = text.left(longestShown);
    const bool cut = shown.size() < text.size();
    QStringList lines;
    for (const QString& line : linesOf(shown))
        lines << line.toHtmlEscaped();
    if (cut) {
        lines.back() += QChar(0x2026);
        lines << tr("(%n character(s) in all)", nullptr, int(text.size()));
    }
    QString tip = QStringLiteral("<qt>");
    if (!before.isEmpty())
        tip += (Qt::mightBeRichText(before) ? before : before.toHtmlEscaped()) + QStringLiteral("<br/><br/>");
    return tip + lines.join(QStringLiteral("<br/>")) + QStringLiteral("</qt>");
}

WholeTextToolTip::WholeTextToolTip(QWidget& widget)
    : QObject(&widget)
    , m_widget(widget)
{
}

bool WholeTextToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_widget)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        // A label's tool tip is set as it is cut.
        if (m_isLabel || hiddenText().isEmpty())
            return false;
        showToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    case QEvent::Resize:
    case QEvent::FontChange:
        if (m_isLabel)
            refreshLabel();
        break;
    default:
        break;
    }
    return false;
}

QString WholeTextToolTip::hiddenText() const
{
    const auto* field = qobject_cast<const QLineEdit*>(&m_widget);
    if (!field || field->echoMode() != QLineEdit::Normal)
        return QString();
    const QString text = field->text();
    return field->fontMetrics().horizontalAdvance(text) > textRoom(*field) ? text : QString();
}

void WholeTextToolTip::showToolTip(const QHelpEvent& help)
{
    // The field's own tool tip (its hint, a refusal's reason) comes first.
    QToolTip::showText(help.globalPos(), toolTipFor(hiddenText(), m_widget.toolTip()), &m_widget);
}

void WholeTextToolTip::refreshLabel()
{
    auto* label = qobject_cast<QLabel*>(&m_widget);
    if (!label)
        return;
    const QFontMetrics metrics = label->fontMetrics();
    const int width = qMax(1, label->contentsRect().width() - 2 * label->margin() - 2 * label->indent());
    // What the label can show wrapped: words that fit its width.
    // A text longer than a tool tip shows is never shown whole, and is not
    // measured.
    bool fits = m_text.size() <= longestShown;
    if (fits) {
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, m_text);
        fits = wrapped.width() <= width;
    }
    QString shown = m_text;
    if (!fits) {
        // The first line the label holds, cut short.
        const QString first = m_text.section(QLatin1Char('\n'), 0, 0);
        shown = metrics.elidedText(first, Qt::ElideRight, width);
        if (shown == first)
            shown = metrics.elidedText(first + QChar(0x2026), Qt::ElideRight, width);
    }
    if (label->text() != shown)
        label->setText(shown);
    label->setToolTip(fits ? QString() : toolTipFor(m_text));
}
