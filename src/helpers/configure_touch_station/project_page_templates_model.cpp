/*
 * Keeps the check marks in the standard items but the custom names in a separate map keyed by page
 * type. data() composes the title and description from the type on each request, so the text
 * stored in an item is not what views show. load() replaces all marks and names at once, while
 * setData() with the display role changes one name and announces it.
 */
#include "helpers/configure_touch_station/project_page_templates_model.h"

#include "touch/touch_page_types.h"

#include <set>

ProjectPageTemplatesModel::ProjectPageTemplatesModel(QObject* parent)
    : QStandardItemModel(parent)
{
    using T = Touch::PageTemplateType;
    for (const T type : {T::Welcome, T::Spaces, T::Tags, T::Schedule}) {
        auto* item = new QStandardItem(Touch::pageTemplateOptionName(type));
        // This type is the key that links a row to its name and description and that indexOfType
        // searches for.
        item->setData(QVariant::fromValue(type), TypeRole);
        // Leaving out the selectable and editable flags means a row can only be checked, not
        // selected or edited in place.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        appendRow(item);
    }
    // The whole range gets an entry, types without a row included, because load() fills existing
    // entries only.
    for (int type = int(T::FirstProjectTemplate); type < int(T::ProjectTemplatesEnd); ++type)
        m_names[T(type)] = QString();
}

ProjectPageTemplatesModel::~ProjectPageTemplatesModel() = default;

void ProjectPageTemplatesModel::load(const std::set<Touch::PageTemplateType>& checked, const Names& names)
{
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* row_ = item(row);
        const auto type = row_->data(TypeRole).value<Touch::PageTemplateType>();
        // Types missing from the set are unchecked, so nothing of the previous marks survives.
        row_->setCheckState(checked.count(type) ? Qt::Checked : Qt::Unchecked);
    }
    // Walking the model's own keys ignores names given for other types and empties those that are
    // not given.
    for (auto& [type, name] : m_names) {
        const auto found = names.find(type);
        name = found == names.end() ? QString() : found->second;
    }
    // The names lie outside the items, so the base class cannot notice their change and views must
    // be told here.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DisplayRole});
}

Touch::PageTemplateType ProjectPageTemplatesModel::typeOf(const QModelIndex& index)
{
    // Reading a missing type directly would give the zero value of the enumeration, which cannot
    // be told from a real type.
    const QVariant type = index.data(TypeRole);
    return type.isValid() ? type.value<Touch::PageTemplateType>() : Touch::PageTemplateType::Invalid;
}

QVariant ProjectPageTemplatesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole) {
        const Touch::PageTemplateType type = QStandardItemModel::data(index, TypeRole).value<Touch::PageTemplateType>();
        // A Tags row named "Rooms" shows "Rooms"; once that name is empty it shows the translated
        // option name.
        const QString custom = customName(type);
        return custom.isEmpty() ? Touch::pageTemplateOptionName(type) : custom;
    }
    if (role == DescriptionRole)
        return Touch::pageTemplateOptionDescription(
            QStandardItemModel::data(index, TypeRole).value<Touch::PageTemplateType>());
    return QStandardItemModel::data(index, role);
}

bool ProjectPageTemplatesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Check marks take this path, and so does the edit role, which therefore does not change the
    // custom name.
    if (role != Qt::DisplayRole)
        return QStandardItemModel::setData(index, value, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const Touch::PageTemplateType type = typeOf(index);
    const QString name = value.isValid() ? value.toString() : QString();
    // The type is tested first because operator[] would add an entry for a foreign type. An
    // unchanged name returns false and emits nothing.
    if (!isProjectPageType(type) || m_names[type] == name)
        return false;
    // The name is stored before either signal, so listeners that read the model back get the new
    // one.
    m_names[type] = name;
    emit dataChanged(index, index, {Qt::DisplayRole});
    emit customNameChanged(type, name);
    return true;
}

QModelIndex ProjectPageTemplatesModel::indexOfType(Touch::PageTemplateType type) const
{
    // The search stops at the first hit, which is enough because each type has at most one row.
    const QModelIndexList found = match(index(0, 0), TypeRole, QVariant::fromValue(type), 1,
                                        Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

bool ProjectPageTemplatesModel::isChecked(Touch::PageTemplateType type) const
{
    const QModelIndex found = indexOfType(type);
    // A type without a row counts as unchecked.
    return found.isValid() && found.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

QString ProjectPageTemplatesModel::customName(Touch::PageTemplateType type) const
{
    const auto found = m_names.find(type);
    return found == m_names.end() ? QString() : found->second;
}

bool ProjectPageTemplatesModel::isProjectPageType(Touch::PageTemplateType type)
{
    return type >= Touch::PageTemplateType::FirstProjectTemplate && type < Touch::PageTemplateType::ProjectTemplatesEnd;
}
