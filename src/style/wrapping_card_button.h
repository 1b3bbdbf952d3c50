#pragma once

// A card button whose subtitle breaks at spaces onto as many lines as the
// card's width needs, and which asks for the height of those lines: a
// button in a narrow column says its whole sentence instead of eliding it.
// The card keeps the subtitle as set; only what is painted and measured is
// broken.

#include "style/card_button.h"

class QResizeEvent;

class WrappingCardButton : public CardButton
{
    Q_OBJECT

public:
    explicit WrappingCardButton(QWidget* parent = nullptr);

    // The text broken at spaces so that no line is wider than `width` in
    // the font's metrics (a word wider than that keeps a line of its own);
    // its own line breaks are kept.
    static QString wrapped(const QString& text, const QFont& font, double width);

protected:
    void initCardStyleOption(CardStyle& card) const override;
    void resizeEvent(QResizeEvent* event) override;
};
