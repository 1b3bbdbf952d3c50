#include "widgets/home_widget.h"

#include "style/card_button.h"

#include <QAction>
#include <QHBoxLayout>

HomeWidget::HomeWidget(const QList<QAction*>& actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QAction* action : actions) {
        if (!action)
            continue;
        auto* card = new CardButton(this);
        card->card.layout = CardStyle::Large;
        card->card.flags |= CardStyle::HasIcon;
        card->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        card->setDefaultAction(action);
        layout->addWidget(card, 0);
    }
    layout->addStretch(1);
}

HomeWidget::~HomeWidget() = default;
