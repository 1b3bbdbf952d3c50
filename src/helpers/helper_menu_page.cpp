/*
 * Keeps a column of card buttons in step with a list of items that remember value, text and
 * description. Inserting creates a card, connects its click to activated and records the item;
 * later changes find the item by value, edit the record and let applyText() copy it to the card.
 * The layout holds the order on screen, while m_items holds the order of insertion.
 */
#include "helpers/helper_menu_page.h"

#include "helpers/header_over_scrolled_column.h"
#include "helpers/helper_widget.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/wrapping_card_button.h"

#include <QVBoxLayout>

#include <algorithm>

HelperMenuPage::HelperMenuPage(HelperWidget& helper) : HelperPage(helper), m_header(new VeskoHeaderLabel(this))
{
    m_header->setHideWhenEmpty(3, true);
    m_column = layOutHeaderOverScrolledColumn(*this, *m_header);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void HelperMenuPage::applyText(Item& item)
{
    // The description is the card's second line, shown only when there is one.
    item.card->setText(item.text);
    // Subtitle and flags are plain data of the card, so the new size and the repaint are requested
    // by hand below.
    item.card->card.subtitle = item.description;
    if (item.description.isEmpty())
        item.card->card.flags &= ~CardStyle::HasSubtitle;
    else
        item.card->card.flags |= CardStyle::HasSubtitle;
    item.card->updateGeometry();
    item.card->update();
}

void HelperMenuPage::insertItem(int index, const HelperChoice& choice)
{
    // With two items, -1 becomes 0 and 9 becomes 2. The upper limit also keeps cards ahead of the
    // stretch that clear() leaves at the end.
    index = std::clamp(index, 0, count());
    CardButton* card = m_wraps ? new WrappingCardButton(m_column->parentWidget())
                               : new CardButton(m_column->parentWidget());
    if (choice.kind == HelperChoiceKind::Navigation)
        card->card.flags |= CardStyle::HasDisclosureArrow;
    // The connection keeps its own copy of the value, as m_items may move its elements when it
    // grows.
    const QVariant value = choice.value;
    connect(card, &CardButton::clicked, this, [this, value] { emit activated(value); });
    m_column->insertWidget(index, card);
    // A later insert at 0 takes the focus over from the former first card.
    if (index == 0)
        setFocusProxy(card);
    // Appended whatever the index: A, then B inserted at 0, gives B, A in the column but A, B
    // here.
    m_items.push_back({card, choice.value, choice.text, choice.description});
    applyText(m_items.back());
}

void HelperMenuPage::addItem(const HelperChoice& choice)
{
    insertItem(count(), choice);
}

void HelperMenuPage::setItems(const QList<HelperChoice>& choices)
{
    clear();
    for (int i = 0; i < choices.size(); ++i)
        insertItem(i, choices[i]);
}

// Deletes the cards at once, so pointers obtained from itemWidget() or itemWidgets() are invalid
// afterwards.
void HelperMenuPage::clear()
{
    m_items.clear();
    setFocusProxy(nullptr);
    // takeAt() hands over the layout item but not its widget, so both are deleted. A stretch has
    // no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_column->addStretch(1);
}

// The pointer holds until the next insert or clear, which can move or remove the items.
HelperMenuPage::Item* HelperMenuPage::find(const QVariant& value)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const Item& item) { return item.value == value; });
    return found == m_items.end() ? nullptr : &*found;
}

void HelperMenuPage::setItemText(const QVariant& value, const QString& text)
{
    if (Item* item = find(value)) {
        item->text = text;
        applyText(*item);
    }
}

void HelperMenuPage::setItemDescription(const QVariant& value, const QString& description)
{
    if (Item* item = find(value)) {
        item->description = description;
        applyText(*item);
    }
}

void HelperMenuPage::setItem(const QVariant& value, const QString& text, const QString& description)
{
    if (Item* item = find(value)) {
        item->text = text;
        item->description = description;
        applyText(*item);
    }
}

void HelperMenuPage::setItemEnabled(const QVariant& value, bool enabled)
{
    if (Item* item = find(value))
        item->card->setEnabled(enabled);
}

QAbstractButton* HelperMenuPage::itemWidget(const QVariant& value) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const Item& item) { return item.value == value; });
    return found == m_items.end() ? nullptr : found->card;
}

QList<QAbstractButton*> HelperMenuPage::itemWidgets() const
{
    QList<QAbstractButton*> cards;
    // Walks the layout, not m_items, to get the order on screen; the stretch has no widget and is
    // skipped.
    for (int i = 0; i < m_column->count(); ++i)
        if (auto* card = qobject_cast<QAbstractButton*>(m_column->itemAt(i)->widget()))
            cards.append(card);
    return cards;
}

void HelperMenuPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperMenuPage::setSubtitle(const QString& subtitle)
{
    m_header->setSubtitle(subtitle);
}
