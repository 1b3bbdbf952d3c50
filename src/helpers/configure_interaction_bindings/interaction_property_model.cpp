/*
 * Presents the property kinds of one end as rows without storing them: the count and the data come
 * from the library at the time of the query. The lookup of the committed library is shared with
 * the provider and instance models.
 */
#include "helpers/configure_interaction_bindings/interaction_property_model.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "interactions/interaction_property_library.h"
#include "model/interfaces/interaction_property_registry.h"

InteractionPropertyModel::InteractionPropertyModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_library(committedLibrary())
{
}

InteractionPropertyModel::~InteractionPropertyModel() = default;

// A missing object, an object of another type and an archive exception all end as null, so callers
// need to test just the pointer. The shared pointer keeps the library alive for as long as a model
// holds it.
std::shared_ptr<const InteractionPropertyLibrary> InteractionPropertyModel::committedLibrary()
{
    try {
        const Archive::PointerBase object =
            Archive::get(InteractionPropertyLibrary::_getArrayId(), InteractionPropertyLibrary::SingletonId, 0);
        if (!object.holdsObject())
            return nullptr;
        return std::dynamic_pointer_cast<const InteractionPropertyLibrary>(object.shared());
    } catch (const Archive::archive_exception&) {
        return nullptr;
    }
}

void InteractionPropertyModel::setAccessor(InteractionPropertyAccessor accessor)
{
    if (accessor == m_accessor)
        return;
    beginResetModel();
    // rowCount and data both depend on the accessor, so it changes inside the reset; otherwise
    // views would keep rows that belong to the other end.
    m_accessor = accessor;
    endResetModel();
}

int InteractionPropertyModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_library)
        return 0;
    return int(m_library->kindCount(std::uint32_t(m_accessor)));
}

QVariant InteractionPropertyModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_library)
        return {};
    const QUuid kind = m_library->kindAt(std::uint32_t(m_accessor), std::size_t(index.row()));
    if (role == Qt::DisplayRole)
        return InteractionPropertyRegistry::nameOf(kind);
    if (role == PropertyIdRole)
        return kind;
    return {};
}
