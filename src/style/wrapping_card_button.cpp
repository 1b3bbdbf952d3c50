#include "style/wrapping_card_button.h"

#include <QFontMetricsF>
#include <QResizeEvent>
#include <QStringList>

WrappingCardButton::WrappingCardButton(QWidget* parent)
    : CardButton(parent)
{
}

QString WrappingCardButton::wrapped(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void WrappingCardButton::initCardStyleOption(CardStyle& card) const
{
    CardButton::initCardStyleOption(card);
    if (!(card.flags & CardStyle::HasSubtitle) || card.subtitle.isEmpty())
        return;
    const double room = card.rect.width() - cardTextLeft(card) - cardRightReserve(card);
    if (room > 0)
        card.subtitle = wrapped(card.subtitle, card.subtitleFont, room);
}

void WrappingCardButton::resizeEvent(QResizeEvent* event)
{
    CardButton::resizeEvent(event);
    // The lines, and so the height asked for, follow the width.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}
