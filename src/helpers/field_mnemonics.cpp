/*
 * Gives a page's labels their Alt letters in two passes. The first collects the letters already
 * taken in the whole window, from buttons and from labels with a buddy. The second goes through
 * the page's own labels, finds the field each one names and, if a letter can be had, marks the
 * text and makes the field the label's buddy.
 */
#include "helpers/field_mnemonics.h"

#include "style/mnemonic_letters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// A control the user types into or chooses from; a button names itself.
bool isField(const QWidget* widget)
{
    if (!widget || !widget->isEnabled())
        return false;
    // A composite field is judged by the widget that takes its focus, so a plain frame around a
    // line edit counts as a field.
    if (const QWidget* proxy = widget->focusProxy(); proxy && proxy != widget)
        return isField(proxy);
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
           || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget)
           || qobject_cast<const QAbstractSlider*>(widget);
}

// The layout among `layout` and its nested layouts that holds `widget`.
QLayout* holderOf(QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return nullptr;
    // indexOf() sees direct items alone, hence the descent into nested layouts below. Items that
    // hold a widget have no layout and end at the null check above.
    if (layout->indexOf(const_cast<QWidget*>(widget)) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = holderOf(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

// The field the label names by where it stands.
QWidget* fieldBeside(QLabel& label)
{
    QWidget* parent = label.parentWidget();
    QLayout* layout = parent ? holderOf(parent->layout(), &label) : nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getWidgetPosition(&label, &row, &role);
        // The row stays -1 if the form does not hold the label itself; a label in the field column
        // or across the whole row is no caption.
        if (row < 0 || role != QFormLayout::LabelRole)
            return nullptr;
        const QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
        return field && isField(field->widget()) ? field->widget() : nullptr;
    }
    return nullptr;
}

} // namespace

void assignFieldMnemonics(QWidget& page)
{
    QWidget* window = page.window();
    QSet<QChar> used;
    // The search covers the whole window, hidden pages included, so their buttons' letters are
    // reserved too.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (const QChar letter = mnemonicOf(button->text()); !letter.isNull())
            used.insert(letter);
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            if (const QChar letter = mnemonicOf(label->text()); !letter.isNull())
                used.insert(letter);
    for (QLabel* label : page.findChildren<QLabel*>()) {
        const QString text = label->text();
        // Markup is left alone, and so is a text that has its letter already, such as "&Name".
        if (text.isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)) || !mnemonicOf(text).isNull())
            continue;
        // A buddy set beforehand wins over position and is not tested with isField().
        QWidget* field = label->buddy() ? label->buddy() : fieldBeside(*label);
        if (!field)
            continue;
        // An unchanged text means no letter was given; the label then gets no new buddy either.
        const QString marked = withMnemonic(text, used);
        if (marked == text)
            continue;
        // The control that takes the focus: a label gives it only to a buddy
        // that accepts it itself, and a composite field's frame does not.
        while (field->focusProxy() && field->focusProxy() != field)
            field = field->focusProxy();
        label->setBuddy(field);
        label->setText(marked);
    }
}
