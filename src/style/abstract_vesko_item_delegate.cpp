/*
 * Draws, measures and edits item rows through one function: cardForIndex turns the view's option
 * and an index into a CardStyle, and painting, the height hint, the editor's font and the editor's
 * geometry all start from it. What a subclass changes in decorateCard therefore shows in each of
 * them alike. No card is kept between calls; each is rebuilt from the model's current data.
 */
#include "style/abstract_vesko_item_delegate.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

#include <cmath>

AbstractVeskoItemDelegate::AbstractVeskoItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

CardStyle AbstractVeskoItemDelegate::cardForIndex(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The option is const, so a copy takes the row's own values from initStyleOption before
    // fillCardStyle reads them.
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    // A row showing an index widget is drawn as a plain card under it.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget); view && view->indexWidget(index))
        copy.state |= QStyle::State_Editing;
    // The template comes first, the row's data over it, and decorateCard last, so the subclass has
    // the final word.
    CardStyle card = fillCardStyle(copy, index, &cardTemplate, titleRole, subtitleRole);
    decorateCard(card, index);
    return card;
}

void AbstractVeskoItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    paintCard(*painter, cardForIndex(option, index));
}

QSize AbstractVeskoItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CardStyle card = cardForIndex(option, index);
    return {preferredWidth(option, index), cardHeightHint(card)};
}

int AbstractVeskoItemDelegate::preferredWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return 100;
}

QWidget* AbstractVeskoItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(cardForIndex(option, index).titleFont);
    return editor;
}

void AbstractVeskoItemDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // The row is repainted without the editor over it.
    if (QWidget* parent = editor->parentWidget())
        parent->update();
    QAbstractItemDelegate::destroyEditor(editor, index);
}

void AbstractVeskoItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString old = line->text();
    const QString fresh = index.data(Qt::EditRole).toString();
    // Text the user is typing is never overwritten by a model update.
    if (line->hasFocus() && fresh != old)
        return;
    // An empty editor counts as all selected (0 == 0), so a new editor shows its first text
    // selected, ready to be typed over.
    const bool allSelected = line->selectedText().size() == old.size();
    QStyledItemDelegate::setEditorData(editor, index);
    if (allSelected)
        line->selectAll();
}

void AbstractVeskoItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    const CardStyle card = cardForIndex(option, index);
    QStyleOptionFrame frame;
    frame.initFrom(editor);
    frame.rect = card.rect.toRect();
    frame.lineWidth = 0;
    frame.features = QStyleOptionFrame::None;
    const QRect contents = editor->style()->subElementRect(QStyle::SE_LineEditContents, &frame, editor);
    const double x = card.rect.x();
    const double r = x + card.rect.width();
    // The inset the style puts before the editor's text is taken off, so the text and not the
    // frame meets the title: with x 0, text left 24 and contents starting at 2, the editor starts
    // at 22.
    const double left = x + cardTextLeft(card) - (contents.left() - x);
    const double right = r - cardRightReserve(card) + (r - (contents.x() + contents.width()));
    const double offset = cardHeaderOffset(card);
    const int top = static_cast<int>(std::round(card.rect.y() + offset));
    const int height = static_cast<int>(std::round(card.rect.height() - offset));
    // The width is the difference of the two rounded edges, so rounding cannot shift the right
    // edge.
    const int l = static_cast<int>(std::round(left));
    editor->setGeometry(l, top, static_cast<int>(std::round(right)) - l, height);
}
