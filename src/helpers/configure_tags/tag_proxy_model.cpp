#include "helpers/configure_tags/tag_proxy_model.h"

#include "pellin_core/calendar_names.h"

#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "text_utils/description_helpers.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace ConfigureTags {

namespace {

QString proxyText(const char* text)
{
    return QCoreApplication::translate("TagProxyModel", text);
}

QString rhythmDescription(std::uint32_t tagId)
{
    const auto tag = Archive::findObject<AstroOrActualTimeTag>(tagId);
    if (!tag)
        return {};
    if (!tag->isAstronomical())
        return QLocale().toString(tag->getActualTime(), QLocale::ShortFormat);
    QString text = TextUtils::astronomicalEventName(tag->getTimeKind());
    const std::int64_t offset = tag->getAstroOffset();
    if (offset != 0)
        text += (offset < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + QString::number(std::llabs(offset)) +
                proxyText("min");
    return text;
}

QString weekdaysDescription(std::uint32_t tagId)
{
    const auto tag = Archive::findObject<DaysOfWeekTag>(tagId);
    if (!tag)
        return {};
    QStringList days;
    // Day 0 is Sunday, Qt's day 7; 7 ends the walk.
    for (std::uint8_t day = tag->getFirstDay(); day < 7; day = tag->getNextDay(day))
        days << Pellin::dayName(day == 0 ? 7 : day, QLocale::ShortFormat);
    return days.join(QStringLiteral(", "));
}

QString seasonDescription(std::uint32_t tagId)
{
    const auto tag = Archive::findObject<AnnualEventTag>(tagId);
    if (!tag)
        return {};
    const QDate next = tag->isValid() ? tag->getNextDate() : QDate();
    return proxyText("Next") + QStringLiteral(": ")
           + (next.isValid() ? Pellin::dateWithNames(next, QStringLiteral("dd MMMM yyyy")) : QString());
}

} // namespace

TagProxyModel::TagProxyModel(QAbstractItemModel* source, UndoFramework& undo, const FlavourDefinition& flavour,
                             QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_undo(undo)
    , m_flavour(flavour)
{
    QSortFilterProxyModel::setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void TagProxyModel::setSourceModel(QAbstractItemModel*)
{
}

bool TagProxyModel::isTagRow(const QModelIndex& index) const
{
    return checkIndex(index, CheckIndexOption::IndexIsValid) && index.parent().isValid();
}

QString TagProxyModel::description(std::uint32_t tagId, std::uint32_t tagSetId) const
{
    const auto tagSet = Archive::findObject<TagSet>(tagSetId);
    switch (tagSet ? std::uint32_t(tagSet->getType()) : 255u) {
    case TagSet::TwentyFourHourRhythm:
        return rhythmDescription(tagId);
    case TagSet::TypeOfDay:
        return weekdaysDescription(tagId);
    case TagSet::Season:
        return seasonDescription(tagId);
    case TagSet::RotaryDial: {
        const std::vector<std::uint32_t>& tags = tagSet->getTagIds();
        const auto found = std::find(tags.begin(), tags.end(), tagId);
        if (found == tags.end() || !m_flavour.rotaryDial)
            return {};
        const auto position = unsigned(found - tags.begin());
        return position == 0 ? m_flavour.rotaryDial->runPositionLabel()
                             : m_flavour.rotaryDial->programPositionLabel(position - 1);
    }
    case TagSet::Custom:
        return tagSet->getDefaultTagId() == tagId ? proxyText("Default") : QString();
    default:
        return {};
    }
}

QVariant TagProxyModel::data(const QModelIndex& index, int role) const
{
    if (!isTagRow(index))
        return {};
    // Read from the source: this model's own answer would ask this function again.
    const QModelIndex source = mapToSource(index);
    const std::uint32_t tagId = source.data(TagModel::ObjectIdRole).toUInt();
    switch (role) {
    case Qt::DisplayRole: {
        const auto tag = Archive::findObject<Tag>(tagId);
        return QString::number(tag ? tag->getUserNumber() : 0u) + QStringLiteral(": ") +
               source.data(Qt::DisplayRole).toString();
    }
    case Qt::EditRole: {
        bool defaulted = false;
        const QString name = TextUtils::tagName(tagId, &defaulted);
        return defaulted ? QVariant() : QVariant(name);
    }
    case DescriptionRole: {
        const QString text = description(tagId, source.parent().data(TagModel::ObjectIdRole).toUInt());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

bool TagProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isTagRow(index) || role != Qt::EditRole)
        return false;
    const std::uint32_t tagId = mapToSource(index).data(TagModel::ObjectIdRole).toUInt();
    const QString text = value.toString();
    if (text == TextUtils::tagName(tagId))
        return false;
    auto command = std::make_unique<SetPropertyCommand<Tag, QString, const QString&>>(
        tagId, text, &Tag::getUserName, proxyText("Set tag name"), &Tag::setUserName, &getArrayIdForType<Tag>, false,
        -1);
    return m_undo.push(command);
}

Qt::ItemFlags TagProxyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || !index.parent().isValid())
        return Qt::NoItemFlags;
    return sourceModel()->flags(mapToSource(index)) | Qt::ItemIsEditable;
}

bool TagProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    if (row.data(TagModel::ArrayRole).toInt() != int(Tag::_getArrayId()))
        return true;
    const auto tagSet = Archive::findObject<TagSet>(sourceParent.data(TagModel::ObjectIdRole).toUInt());
    if (!tagSet)
        return true;
    return tagSet->showsDefaultTag() || row.data(TagModel::ObjectIdRole).toUInt() != tagSet->getDefaultTagId();
}

bool TagProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (left.data(TagModel::ArrayRole).toInt() != int(Tag::_getArrayId()))
        return QSortFilterProxyModel::lessThan(left, right);
    const auto a = Archive::findObject<Tag>(left.data(TagModel::ObjectIdRole).toUInt());
    const auto b = Archive::findObject<Tag>(right.data(TagModel::ObjectIdRole).toUInt());
    return (a ? a->getUserNumber() : 0u) < (b ? b->getUserNumber() : 0u);
}

} // namespace ConfigureTags
