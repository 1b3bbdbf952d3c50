/*
 * Turns a row's roles into card colours, state flags and layout. The base class calls decorateCard
 * for measuring as well as painting, so what is set here, the layout above all, also decides the
 * row's height. Later steps override earlier ones and the card's template.
 */
#include "style/tagging_delegate.h"

#include "style/vesko_style.h"

#include <QApplication>

namespace {

constexpr int ArrayRole = 512;
constexpr int HighlightRole = 513;
constexpr int CheckStateRole = 514;

} // namespace

int TaggingDelegate::rowKind(const QModelIndex& index) const
{
    bool ok = false;
    const int kind = index.data(ArrayRole).toInt(&ok);
    // 0 is neither of the two named kinds, so a row without a number is treated as an ordinary
    // card.
    return ok ? kind : 0;
}

void TaggingDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    bool ok = false;
    int checkState = index.data(CheckStateRole).toInt(&ok);
    if (!ok)
        checkState = 0;
    if (index.data(HighlightRole).toBool()) {
        const auto* style = card.style ? card.style : qobject_cast<const VeskoStyle*>(QApplication::style());
        if (style)
            card.focusFrameColour = style->colour(VeskoStyle::Positive);
    }
    const QColor highlight = card.palette.color(QPalette::Highlight);
    if (checkState == Qt::PartiallyChecked) {
        card.frameColour = highlight;
        QColor faint = highlight;
        // An alpha of 100 out of 255 lets about 39 percent of the highlight through. The title
        // colour stays as it was, as the background is still mostly visible.
        faint.setAlpha(100);
        card.backgroundColour = faint;
    } else if (checkState == Qt::Checked) {
        card.frameColour = highlight;
        card.backgroundColour = highlight;
        card.titleColour = card.palette.color(QPalette::HighlightedText);
    }
    const int kind = rowKind(index);
    // A heading shows neither selection nor focus. A chip keeps its focus flag, so the keyboard's
    // current tag stays visible, but drops the hover flag.
    if (kind == TagSetHeading)
        card.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    else if (kind == TagChip)
        card.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    if (subtitleRole) {
        // Large makes the base class's size hint 70 pixels high instead of the template's Medium
        // 44.
        card.layout = CardStyle::Large;
        card.flags |= CardStyle::HasSubtitle;
        card.subtitle = index.data(*subtitleRole).toString();
    }
    if (colourRole) {
        card.flags |= CardStyle::HasLeftBand;
        card.leftBandBrush = QBrush(index.data(*colourRole).value<QColor>(), Qt::SolidPattern);
    }
    // Eliding in the middle keeps both the start and the end of a long name readable.
    card.elideMode = Qt::ElideMiddle;
}
