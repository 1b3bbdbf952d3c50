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
// The tip and the description this made of it last: a widget is looked at
// as it is polished and again as it shows, and the conversion of a rich
// tip (a whole text document) is made once for a tip unchanged since.
constexpr const char* DescribedFrom = "accessibleDescriptionToolTip";
constexpr const char* DescribedAs = "accessibleDescriptionMadeFromToolTip";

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

// The tags whose words the text keeps as they stand (inline) and those that
// begin a block of their own (a line of the plain text).
constexpr const char* InlineTags[] = {"b", "i", "u", "em", "strong", "nobr", "span", "font"};
constexpr const char* BlockTags[] = {"table", "tr", "td", "th", "p", "div", "br", "tbody", "thead", "center"};

enum class TagKind { Inline, Block, Other };

// Which of the tags above a tag is (its text between '<' and '>').
TagKind kindOfTag(QStringView tag)
{
    if (tag.startsWith(QLatin1Char('/')))
        tag = tag.mid(1);
    qsizetype end = 0;
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    const QStringView name = tag.left(end);
    // Only a bare name or one followed by attributes or a closing slash.
    if (name.isEmpty() || (end < tag.size() && !tag[end].isSpace() && tag[end] != QLatin1Char('/')))
        return TagKind::Other;
    for (const char* known : InlineTags)
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return TagKind::Inline;
    for (const char* known : BlockTags)
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return TagKind::Block;
    return TagKind::Other;
}

// The character of one of the common entities; null for any other.
QChar entityCharacter(QStringView entity)
{
    static constexpr struct
    {
        const char* name;
        char16_t character;
    } entities[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u' '}};
    for (const auto& known : entities)
        if (entity == QLatin1String(known.name))
            return QChar(known.character);
    return QChar();
}

// The plain words of markup made of the tags and entities above; false for
// anything else (a comment, a style, an image, a link, an unknown entity).
bool plainWordsOfSimpleMarkup(const QString& text, QString& words)
{
    words.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == QLatin1Char('<')) {
            const qsizetype end = text.indexOf(QLatin1Char('>'), at + 1);
            if (end < 0)
                return false;
            const QStringView tag = QStringView(text).mid(at + 1, end - at - 1);
            // A '>' within a quoted attribute would end the tag early.
            if (tag.count(QLatin1Char('"')) % 2 != 0 || tag.count(QLatin1Char('\'')) % 2 != 0)
                return false;
            const TagKind kind = kindOfTag(tag);
            if (kind == TagKind::Other)
                return false;
            if (kind == TagKind::Block)
                words += QLatin1Char(' ');
            at = end;
        } else if (c == QLatin1Char('&')) {
            const qsizetype end = text.indexOf(QLatin1Char(';'), at + 1);
            const QChar character = end < 0 ? QChar() : entityCharacter(QStringView(text).mid(at + 1, end - at - 1));
            if (character.isNull())
                return false;
            words += character;
            at = end;
        } else if (c == QLatin1Char('>')) {
            return false;
        } else {
            words += c;
        }
    }
    return true;
}

} // namespace

namespace AccessibleNames {

QString plainTextOf(const QString& richText)
{
    // Made for every rich tip of the program as its widgets are polished: a
    // document for each was a sixth of building the main window.
    QString words;
    if (plainWordsOfSimpleMarkup(richText, words))
        return words.simplified();
    return QTextDocumentFragment::fromHtml(richText).toPlainText().simplified();
}

QLabel* labelBeside(const QWidget& field)
{
    QWidget* parent = field.parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    return layout ? labelInLayout(*layout, field) : nullptr;
}

QString plainToolTip(const QString& toolTip)
{
    QString text = Qt::mightBeRichText(toolTip) ? plainTextOf(toolTip) : toolTip.simplified();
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
    if (describedHere && rich && widget.property(DescribedFrom).toString() == tip
        && widget.property(DescribedAs).toString() == widget.accessibleDescription())
        return;
    const QString description = rich ? plainTextOf(tip) : QString();
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
    if (describedHere != rich)
        widget.setProperty(DescribedHere, rich);
    widget.setProperty(DescribedFrom, rich ? QVariant(tip) : QVariant());
    widget.setProperty(DescribedAs, rich ? QVariant(description) : QVariant());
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
    // The "»" a tool bar too narrow for its buttons shows is Qt's own and
    // says nothing of what it opens.
    if (button && widget.objectName() == QLatin1String("qt_toolbar_ext_button") && widget.toolTip().isEmpty())
        widget.setToolTip(QCoreApplication::translate("AccessibleNames", "More tools"));
    const bool textless = button && button->text().trimmed().isEmpty();
    if ((textless || (!button && takesInput(widget))) && (namedHere || widget.accessibleName().isEmpty()))
        nameByLabel(widget, textless ? button : nullptr);
    describeByToolTip(widget);
}

} // namespace AccessibleNames
