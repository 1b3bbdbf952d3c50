#pragma once

// A small square colour tile drawn as a card whose background is the tile's
// colour (the palette's own Base without one). It carries a payload that it
// tells when the left button is released over it, or Space or Return is
// pressed on it (a Tab stop). A reader hears it named by
// its colour in words (ColourWords), the colour's code as the description.

#include "style/card_styled_widget.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

class ColourSwatchButton : public CardStyledWidget<QWidget>
{
    Q_OBJECT

public:
    explicit ColourSwatchButton(QWidget* parent = nullptr);
    ~ColourSwatchButton() override;

    const QColor& colour() const { return m_colour; }
    void setColour(const QColor& colour);

    QSize minimumSizeHint() const override;

    // What the tile tells when clicked; users assign it directly.
    QVariant data;

signals:
    void clicked(QVariant data);

protected:
    void changeEvent(QEvent* event) override;
    void initCardStyleOption(CardStyle& card) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void nameForReader();

    QColor m_colour;
    QString m_namedAs; // the name this gave, replaced as the colour changes
};
