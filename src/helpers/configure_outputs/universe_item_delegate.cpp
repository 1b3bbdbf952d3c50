/*
 * Draws universe cards and edits their number in place. Opening an editor records the spin box and
 * its index; while it is open, a refused entry replaces that card's subtitle with the reason. An
 * event filter on the viewport repaints when the refusal changes. An accepted number leaves
 * through the setter callback, not through the model, and without that callback no editor is
 * created.
 */
#include "helpers/configure_outputs/universe_item_delegate.h"

#include "model/output/universe.h"
#include "models/universe_model.h"
#include "style/card_style.h"

#include "commands/set_universe_number_command.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/models/archive_object_model.h"

#include <QCoreApplication>
#include <QEvent>
#include <QModelIndex>
#include <QSpinBox>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <optional>

UniverseItemDelegate::UniverseItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

// The refusal takes the place of the channel count and gives way to it again once no reason is
// reported, so the card needs no further line.
void UniverseItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.flags |= CardStyle::HasSubtitle;
    card.title = titleOf(index);
    const QString refusal = refusalAt(index);
    card.subtitle = refusal.isEmpty() ? subtitleOf(index.data(UniverseModel::PatchTotalRole).toInt())
                                      : refusalSentence(refusal);
}

QString UniverseItemDelegate::refusalAt(const QModelIndex& index) const
{
    // Just the card under the open editor can show a refusal; the rest fall through to their
    // normal subtitle.
    if (!m_editor || !m_edited.isValid() || QModelIndex(m_edited) != index)
        return {};
    return RefusedText::reasonOf(*m_editor);
}

bool UniverseItemDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is no editor: none of its other events is the
    // delegate's (the editors' keys and focus, which the base class takes).
    if (m_viewport && watched == m_viewport.data()) {
        if (event->type() == RefusedText::changeEventType())
            m_viewport->update();
        // Returning false lets the viewport go on handling the event itself.
        return false;
    }
    return AbstractVeskoItemDelegate::eventFilter(watched, event);
}

QString UniverseItemDelegate::titleOf(const QModelIndex& index)
{
    if (index.data(UniverseModel::OutputTypeRole).toInt() == int(OutputProtocol::ArtNet))
        return artNetTitle(index.data(UniverseModel::SortKeyRole).toUInt());
    return QString::number(index.data(UniverseModel::DisplaySortKeyRole).toUInt());
}

// Splits the 15-bit port address into 7 bits of net, 4 of sub-net and 4 of universe. For 291
// (0x123): 291 >> 8 is 1, 291 >> 4 is 18 whose low four bits are 2, and the low four bits of 291
// are 3, giving "Net 1 Sub-Net 2 Universe 3 (Port 291)".
QString UniverseItemDelegate::artNetTitle(std::uint32_t e)
{
    return QCoreApplication::translate("UniverseItemDelegate", "Net %1 Sub-Net %2 Universe %3 (Port %4)")
        .arg((e >> 8) & 0x7F)
        .arg((e >> 4) & 0xF)
        .arg(e & 0xF)
        .arg(e);
}

QString UniverseItemDelegate::subtitleOf(int patchedChannels)
{
    return QCoreApplication::translate("UniverseItemDelegate", "%n channel(s) used", nullptr, patchedChannels);
}

QWidget* UniverseItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const std::optional<SetUniverseNumberCommand::Range> range =
        SetUniverseNumberCommand::rangeOf(std::uint16_t(index.data(UniverseModel::OutputTypeRole).toInt()));
    // A null editor tells the view not to start editing. It happens when the page gave no setter
    // or the protocol has no range of numbers.
    if (!m_setNumber || !range)
        return nullptr;
    auto* editor = new QSpinBox(parent);
    editor->setObjectName(QStringLiteral("universeNumberEditor"));
    // Needed before setEditorData() runs: a spin box starts with the range 0 to 99 and would cut a
    // larger number down to 99.
    editor->setRange(int(range->lowest), int(range->highest));
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_editor = editor;
    m_edited = index;
    // The box's refusals are told to its ancestors, the viewport first.
    if (m_viewport != parent) {
        // Remembering the viewport keeps the filter from being installed again for each new
        // editor. The cast is needed because this method is const while a filter must be a
        // non-const object.
        m_viewport = parent;
        parent->installEventFilter(const_cast<UniverseItemDelegate*>(this));
    }
    return editor;
}

void UniverseItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    AbstractVeskoItemDelegate::updateEditorGeometry(editor, option, index);
    // The first line only: the second stays in sight to say why a number
    // is refused.
    QRect area = editor->geometry();
    // The top edge stays where the base class put it: an area 60 pixels high with a hint of 24
    // becomes the upper 24.
    area.setHeight(std::min(area.height(), editor->sizeHint().height()));
    editor->setGeometry(area);
}

void UniverseItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* number = qobject_cast<QSpinBox*>(editor)) {
        number->setValue(int(index.data(UniverseModel::DisplaySortKeyRole).toUInt()));
        // With the old number selected, typing replaces it instead of adding digits to it.
        number->selectAll();
    }
}

// The model argument is unused: the setter receives the universe's id and the new number, and the
// card changes when the model does. If the index yields no id, isId stays false and nothing is
// sent, so a failed conversion is not taken for universe 0.
void UniverseItemDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* number = qobject_cast<QSpinBox*>(editor);
    bool isId = false;
    const std::uint32_t universeId = index.data(ArchiveObjectModel::ObjectIdRole).toUInt(&isId);
    if (number && isId && m_setNumber)
        m_setNumber(universeId, std::uint32_t(number->value()));
}
