#pragma once

// A helper step that offers a column of large choices: one card button per
// HelperChoice (its description the card's second line, a navigation choice
// with the card's arrow), in order, scrolling when they do not fit. Clicking one emits
// activated with its value; the first has focus when the page is shown.
// Choices are found again by their value (the first with an equal value).

#include "helpers/helper_choice.h"
#include "helpers/helper_page.h"

#include <vector>

class CardButton;
class QAbstractButton;
class QVBoxLayout;
class VeskoHeaderLabel;

class HelperMenuPage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelperMenuPage(HelperWidget& helper);

    void insertItem(int index, const HelperChoice& choice);
    void addItem(const HelperChoice& choice);
    void setItems(const QList<HelperChoice>& choices);
    void clear();
    int count() const { return static_cast<int>(m_items.size()); }

    // Unknown values do nothing.
    void setItemText(const QVariant& value, const QString& text);
    // An empty description hides the second line.
    void setItemDescription(const QVariant& value, const QString& description);
    void setItem(const QVariant& value, const QString& text, const QString& description);
    void setItemEnabled(const QVariant& value, bool enabled);
    // Null for an unknown value.
    QAbstractButton* itemWidget(const QVariant& value) const;
    // In column order.
    QList<QAbstractButton*> itemWidgets() const;

    // Cards added from now on break their description onto as many lines
    // as their width needs, for descriptions longer than one line.
    void setWrapsDescriptions(bool wraps) { m_wraps = wraps; }

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    VeskoHeaderLabel* header() const { return m_header; }

signals:
    void activated(const QVariant& data);

private:
    struct Item
    {
        CardButton* card = nullptr;
        QVariant value;
        QString text;
        QString description;
    };

    Item* find(const QVariant& value);
    static void applyText(Item& item);

    VeskoHeaderLabel* m_header;
    QVBoxLayout* m_column = nullptr;
    std::vector<Item> m_items;
    bool m_wraps = false;
};
