#include "pellin_widgets/accessibility/accessible_names.h"

#include "pellin_widgets/input/segmented_control.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>

#include <algorithm>

namespace {

// A label above a field names it only when it reads as a name: short, on
// one line.
constexpr qsizetype LongestNameAbove = 40;

// Marks of what this gave a widget, so that it is given again when the
// tool tip it came from changes.
constexpr const char* NamedHere = "accessibleNameFromAction";
constexpr const char* DescribedHere = "accessibleDescriptionFromToolTip";

// The button a tool bar shows when its tools do not fit ("»"): Qt gives it
// neither text nor tool tip.
constexpr const char* ToolBarOverflowButton = "qt_toolbar_ext_button";

bool takesInput(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
           || qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget)
           || qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget)
           || qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const SegmentedControl*>(&widget);
}

// A label free to name a field: bound to none, and holding a word (a "×"
// between two boxes, or a count beside one, names neither).
QLabel* freeLabel(QLayoutItem* item)
{
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    if (!label || label->buddy())
        return nullptr;
    const QString text = label->text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) ? label : nullptr;
}

// Where a column's label may name what stands under it: a short caption
// on one line, or any caption of a switch, which has no text of its own.
bool namesWhatIsUnder(const QLabel& label, const QWidget& field)
{
    if (qobject_cast<const QAbstractButton*>(&field))
        return true;
    const QString text = label.text();
    return !label.wordWrap() && text.size() <= LongestNameAbove && !text.contains(QLatin1Char('\n'));
}

// The label already bound to the widget: a sibling whose buddy it is.
QLabel* boundLabel(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    if (!parent)
        return nullptr;
    for (QLabel* label : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->buddy() == &widget)
            return label;
    return nullptr;
}

QString wordsOf(const QLabel& label)
{
    return QString(label.text()).remove(QLatin1Char('&')).simplified();
}

// The label beside the field among the items of a box layout: the one left
// of it in a row, a caption just above it in a column.
QLabel* labelInBox(QBoxLayout& box, int index, const QWidget& field)
{
    if (index <= 0)
        return nullptr;
    QLabel* label = freeLabel(box.itemAt(index - 1));
    if (!label)
        return nullptr;
    const bool row = box.direction() == QBoxLayout::LeftToRight || box.direction() == QBoxLayout::RightToLeft;
    return row || namesWhatIsUnder(*label, field) ? label : nullptr;
}

QLabel* labelInGrid(QGridLayout& grid, int index)
{
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return column > 0 ? freeLabel(grid.itemAtPosition(row, column - 1)) : nullptr;
}

QLabel* labelInLayout(QLayout& layout, const QWidget& field)
{
    if (auto* form = qobject_cast<QFormLayout*>(&layout)) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(&field))))
            return label->buddy() ? nullptr : label;
    }
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (item->widget() == &field) {
            if (auto* grid = qobject_cast<QGridLayout*>(&layout))
                return labelInGrid(*grid, index);
            if (auto* box = qobject_cast<QBoxLayout*>(&layout))
                return labelInBox(*box, index, field);
            return nullptr;
        }
        if (QLayout* inner = item->layout()) {
            if (QLabel* label = labelInLayout(*inner, field))
                return label;
        }
    }
    return nullptr;
}

} // namespace

namespace AccessibleNames {

QLabel* labelBeside(const QWidget& field)
{
    QWidget* parent = field.parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    return layout ? labelInLayout(*layout, field) : nullptr;
}

QString plainToolTip(const QString& toolTip)
{
    QString text = Qt::mightBeRichText(toolTip) ? QTextDocumentFragment::fromHtml(toolTip).toPlainText() : toolTip;
    text = text.simplified();
    static const QRegularExpression shortcut(QStringLiteral("\\s*\\([^()]*\\)$"));
    const QString withoutShortcut = QString(text).remove(shortcut);
    return withoutShortcut.isEmpty() ? text : withoutShortcut;
}

QString nameOfTextlessButton(const QAbstractButton& button)
{
    if (const auto* tool = qobject_cast<const QToolButton*>(&button); tool && tool->defaultAction()) {
        const QString text = QString(tool->defaultAction()->text()).remove(QLatin1Char('&')).trimmed();
        if (!text.isEmpty())
            return text;
    }
    const QString tip = plainToolTip(button.toolTip());
    if (tip.isEmpty() && button.objectName() == QLatin1String(ToolBarOverflowButton))
        return QCoreApplication::translate("AccessibleNames", "More tools");
    return tip;
}

namespace {

// Each widget is looked at as it is polished and every time it shows: what
// is already as wanted is left alone, so that no change is told to the
// readers and no mark is added to a widget this gave nothing.
void giveName(QWidget& widget, const QString& name)
{
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
    if (widget.property(NamedHere).toBool() != !name.isEmpty())
        widget.setProperty(NamedHere, !name.isEmpty());
}

void describeByToolTip(QWidget& widget)
{
    const bool describedHere = widget.property(DescribedHere).toBool();
    const QString tip = widget.toolTip();
    const bool rich = Qt::mightBeRichText(tip);
    if (!describedHere && (!rich || !widget.accessibleDescription().isEmpty()))
        return;
    const QString description = rich ? QTextDocumentFragment::fromHtml(tip).toPlainText().simplified() : QString();
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
    if (describedHere != rich)
        widget.setProperty(DescribedHere, rich);
}

// The label bound to the widget, or placed beside it (and bound then); for
// a field standing inside another as its focus (a length field's number
// box), the holder's.
QLabel* labelFor(QWidget& widget)
{
    if (QLabel* label = boundLabel(widget))
        return label;
    if (QLabel* label = labelBeside(widget)) {
        label->setBuddy(&widget);
        return label;
    }
    return nullptr;
}

// Names the widget by its label where the widget's own kind of name does
// not come from the bound label (lists and tables, a field inside its
// holder), else by its action or tool tip for a button without text.
void nameByLabel(QWidget& widget, const QAbstractButton* textless)
{
    QWidget* holder = widget.parentWidget();
    const bool inside = holder && holder->focusProxy() == &widget;
    QString name;
    if (inside && !holder->accessibleName().isEmpty()) {
        name = holder->accessibleName();
    } else {
        QLabel* label = inside ? labelFor(*holder) : labelFor(widget);
        if (label && (inside || qobject_cast<QAbstractItemView*>(&widget) || qobject_cast<SegmentedControl*>(&widget)))
            name = wordsOf(*label);
        else if (!label && textless)
            name = nameOfTextlessButton(*textless);
    }
    giveName(widget, name);
}

} // namespace

void name(QWidget& widget)
{
    // What this gave before is given again (a tool tip changed); what the
    // widget was given by its maker stays.
    const bool namedHere = widget.property(NamedHere).toBool();
    auto* button = qobject_cast<QAbstractButton*>(&widget);
    const bool textless = button && button->text().trimmed().isEmpty();
    if ((textless || (!button && takesInput(widget))) && (namedHere || widget.accessibleName().isEmpty()))
        nameByLabel(widget, textless ? button : nullptr);
    describeByToolTip(widget);
}

} // namespace AccessibleNames
