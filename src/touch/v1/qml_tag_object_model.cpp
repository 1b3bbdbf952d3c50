/*
 * Wraps the rows of the source tag model in one QmlTag per tag id and hands the wrappers out
 * through data() and getTagObject(). Inserted rows reach rowsAdded, which wraps just the new ones
 * when they were appended; other insertions, removals and resets end in rebuild, which replaces
 * every wrapper. Both work on m_tags, which owns the wrappers, and m_wrappedRows, the number of
 * source rows already handled.
 */
#include "touch/v1/qml_tag_object_model.h"

#include "touch/tag_object_model.h"
#include "touch/touch_tag.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_tag.h"

namespace Touch::V1 {

QmlTagObjectModel::QmlTagObjectModel(Touch::TagObjectModel* source, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_source(source)
{
    // Before the proxy's own forwarding, so views that read the new rows
    // already find their objects.
    if (m_source) {
        connect(m_source, &QAbstractItemModel::rowsInserted, this, &QmlTagObjectModel::rowsAdded);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, &QmlTagObjectModel::rebuild);
        connect(m_source, &QAbstractItemModel::modelReset, this, &QmlTagObjectModel::rebuild);
    }
    // Names the base class because this class's own setSourceModel ignores its argument.
    QIdentityProxyModel::setSourceModel(m_source);
    // Rows already in the source send no insertion signal, so they are wrapped here.
    rebuild();
}

QmlTagObjectModel::~QmlTagObjectModel() = default;

QHash<int, QByteArray> QmlTagObjectModel::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(TagIdRole, "tagId");
    names.insert(TagRole, "tag");
    names.insert(TagSetIdRole, "tagSet");
    return names;
}

QVariant QmlTagObjectModel::data(const QModelIndex& index, int role) const
{
    if (role != TagRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return {};
    // Tells a real id 0 from the 0 that toUInt() returns for a value it cannot convert.
    bool known = false;
    const TagId tagId = QIdentityProxyModel::data(index, TagIdRole).toUInt(&known);
    QmlTag* tag = known ? tagObject(tagId) : nullptr;
    return tag ? QVariant::fromValue(tag) : QVariant();
}

void QmlTagObjectModel::setSourceModel(QAbstractItemModel*)
{
}

QVariant QmlTagObjectModel::getTagObject(uint tagId) const
{
    QmlTag* tag = tagObject(tagId);
    return tag ? QVariant::fromValue(tag) : QVariant();
}

QmlTag* QmlTagObjectModel::tagObject(TagId tagId) const
{
    const auto found = m_tags.find(tagId);
    return found == m_tags.end() ? nullptr : found->second.get();
}

void QmlTagObjectModel::rebuild()
{
    // Deletes the wrappers, so a QmlTag pointer obtained earlier must not be used after a rebuild.
    m_tags.clear();
    m_wrappedRows = 0;
    const int rows = m_source ? m_source->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        addWrapper(row);
    m_wrappedRows = rows;
}

void QmlTagObjectModel::rowsAdded(const QModelIndex& parent, int first, int last)
{
    // Rows inserted before the end move the order in which ids are first
    // seen: only a rebuild decides those as before.
    if (parent.isValid() || first != m_wrappedRows || last < first) {
        // With 5 rows wrapped, an insertion at 5 to 6 adds wrappers for two rows, while one at 2
        // comes here.
        rebuild();
        return;
    }
    for (int row = first; row <= last; ++row)
        addWrapper(row);
    m_wrappedRows = m_source->rowCount();
}

void QmlTagObjectModel::addWrapper(int row)
{
    Touch::Tag* tag = m_source->tagAt(row);
    // A row skipped here still counts in m_wrappedRows, which follows rows and not objects.
    if (!tag || m_tags.count(tag->getId()) != 0)
        return;
    // Made without a parent, since the unique_ptr in the map is what deletes it.
    m_tags.emplace(tag->getId(), std::unique_ptr<QmlTag>(keepProgramOwnership(new QmlTag(tag, nullptr))));
}

} // namespace Touch::V1
