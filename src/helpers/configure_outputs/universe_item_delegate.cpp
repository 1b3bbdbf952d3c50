#include "helpers/configure_outputs/universe_item_delegate.h"

#include "model/output/universe.h"
#include "models/universe_model.h"
#include "style/card_style.h"

#include "commands/set_universe_number_command.h"
#include "pellin_widgets/models/archive_object_model.h"

#include <QCoreApplication>
#include <QModelIndex>
#include <QSpinBox>
#include <QStyleOptionViewItem>

#include <optional>

UniverseItemDelegate::UniverseItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

void UniverseItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.flags |= CardStyle::HasSubtitle;
    card.title = titleOf(index);
    card.subtitle = subtitleOf(index.data(UniverseModel::PatchTotalRole).toInt());
}

QString UniverseItemDelegate::titleOf(const QModelIndex& index)
{
    if (index.data(UniverseModel::OutputTypeRole).toInt() == int(OutputProtocol::ArtNet))
        return artNetTitle(index.data(UniverseModel::SortKeyRole).toUInt());
    return QString::number(index.data(UniverseModel::DisplaySortKeyRole).toUInt());
}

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
    if (!m_setNumber || !range)
        return nullptr;
    auto* editor = new QSpinBox(parent);
    editor->setObjectName(QStringLiteral("universeNumberEditor"));
    editor->setRange(int(range->lowest), int(range->highest));
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return editor;
}

void UniverseItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* number = qobject_cast<QSpinBox*>(editor)) {
        number->setValue(int(index.data(UniverseModel::DisplaySortKeyRole).toUInt()));
        number->selectAll();
    }
}

void UniverseItemDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* number = qobject_cast<QSpinBox*>(editor);
    bool isId = false;
    const std::uint32_t universeId = index.data(ArchiveObjectModel::ObjectIdRole).toUInt(&isId);
    if (number && isId && m_setNumber)
        m_setNumber(universeId, std::uint32_t(number->value()));
}
