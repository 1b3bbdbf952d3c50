#pragma once

// A card in a reorderable list: its title and nothing else; dragged by the
// list it belongs to.

#include "pellin_widgets/reorderable_widget.h"
#include "style/card_styled_widget.h"

#include <QString>

class ReorderableCardWidget : public CardStyledWidget<ReorderableWidget>
{
public:
    explicit ReorderableCardWidget(ReorderableWidgetContainer* container);
    ~ReorderableCardWidget() override;

    const QString& text() const { return m_text; }
    void setText(const QString& text);

protected:
    void initCardStyleOption(CardStyle& card) const override;

private:
    QString m_text;
};
