#pragma once

// The home page's suggestion cards: a title of up to two lines with the
// suggestion's icon beside it (its On variant once completed), the wrapped
// description, and a "Show me how..." line when a walkthrough goes with it.

#include <QFont>
#include <QStyledItemDelegate>

class SuggestionItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The suggestion list's roles this delegate reads beside display and decoration.
    enum Role
    {
        DescriptionRole = 258,
        StateRole = 259,
        WalkthroughRole = 263
    };

    explicit SuggestionItemDelegate(QObject* parent = nullptr);
    ~SuggestionItemDelegate() override;

    void retranslate();
    const QString& linkText() const { return m_linkText; }
    static bool hasWalkthrough(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QFont m_titleFont;
    QFont m_textFont;
    QString m_linkText;
};
