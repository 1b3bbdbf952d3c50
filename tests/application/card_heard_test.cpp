// A card is heard as it reads: its title as its name and its second line
// ("2 universes") as its description, whatever kind of card it is; a card
// without a second line has no description, one the program described
// itself keeps that description.

#include "style/card_button.h"
#include "style/card_button_accessible.h"
#include "style/wrapping_card_button.h"

#include <QAccessible>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace CardHeardTestFile {

TEST(CardHeard, ACardIsNamedByItsTitleAndDescribedByItsSecondLine)
{
    QAccessible::installFactory(&CardButtonAccessible::create);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outputs = new CardButton(&window);
    outputs->setText(QStringLiteral("Configure Outputs"));
    outputs->card.subtitle = QStringLiteral("2 universes");
    outputs->card.flags |= CardStyle::HasSubtitle;
    auto* wrapping = new WrappingCardButton(&window);
    wrapping->setText(QStringLiteral("Configure Interactions"));
    wrapping->card.subtitle = QStringLiteral("1 interaction");
    wrapping->card.flags |= CardStyle::HasSubtitle;
    auto* plain = new CardButton(&window);
    plain->setText(QStringLiteral("Configure Schedule"));
    auto* described = new CardButton(&window);
    described->setText(QStringLiteral("Upload"));
    described->card.subtitle = QStringLiteral("Not connected");
    described->card.flags |= CardStyle::HasSubtitle;
    described->setAccessibleDescription(QStringLiteral("Sends the project to the controller"));
    for (QWidget* card : {static_cast<QWidget*>(outputs), static_cast<QWidget*>(wrapping), static_cast<QWidget*>(plain),
                          static_cast<QWidget*>(described)})
        layout->addWidget(card);
    window.show();

    const auto heard = [](QWidget* card, QAccessible::Text kind) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(card);
        return face ? face->text(kind) : QStringLiteral("(no interface)");
    };
    EXPECT_EQ(heard(outputs, QAccessible::Name), QStringLiteral("Configure Outputs"));
    EXPECT_EQ(heard(outputs, QAccessible::Description), QStringLiteral("2 universes"));
    EXPECT_EQ(heard(wrapping, QAccessible::Description), QStringLiteral("1 interaction"));
    EXPECT_EQ(heard(plain, QAccessible::Description), QString());
    EXPECT_EQ(heard(described, QAccessible::Description), QStringLiteral("Sends the project to the controller"));
    // A second line the card stops showing is not heard either.
    outputs->card.flags &= ~CardStyle::HasSubtitle;
    EXPECT_EQ(heard(outputs, QAccessible::Description), QString());
    QAccessible::removeFactory(&CardButtonAccessible::create);
}

} // namespace CardHeardTestFile
