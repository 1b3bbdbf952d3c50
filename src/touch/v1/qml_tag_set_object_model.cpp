/*
 * Lists the source's tag sets with one QmlTagSet per id, looked up by data() and
 * getTagSetObject(). Insertions, removals and resets of the source all lead to rebuild(), which
 * discards the old wrappers, makes new ones from the current rows and then announces the row
 * count.
 */
#include "touch/v1/qml_tag_set_object_model.h"

#include "touch/tag_set_object_model.h"
#include "touch/touch_tag_set.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_tag_set.h"

namespace Touch::V1 {

QmlTagSetObjectModel::QmlTagSetObjectModel(Touch::TagSetObjectModel* source, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_source(source)
{
    // Before the proxy's own forwarding, so views that read the new rows
    // already find their objects.
    if (m_source) {
        connect(m_source, &QAbstractItemModel::rowsInserted, this, &QmlTagSetObjectModel::rebuild);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, &QmlTagSetObjectModel::rebuild);
        connect(m_source, &QAbstractItemModel::modelReset, this, &QmlTagSetObjectModel::rebuild);
    }
    // Calls the base version by name, since the override below does nothing.
    QIdentityProxyModel::setSourceModel(m_source);
    rebuild();
}

QmlTagSetObjectModel::~QmlTagSetObjectModel() = default;

QHash<int, QByteArray> QmlTagSetObjectModel::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    // insert() replaces a name the base gave to the same role number; roles not listed here keep
    // theirs.
    names.insert(TagSetIdRole, "tagSetId");
    names.insert(TagSetRole, "tagSet");
    names.insert(ActiveTagIdRole, "activeTagId");
    names.insert(ColourRole, "colour");
    return names;
}

QVariant QmlTagSetObjectModel::data(const QModelIndex& index, int role) const
{
    if (role != TagSetRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return {};
    // Without this flag, an id that cannot be converted would be looked up as id 0.
    bool known = false;
    const TagSetId tagSetId = QIdentityProxyModel::data(index, TagSetIdRole).toUInt(&known);
    QmlTagSet* tagSet = known ? tagSetObject(tagSetId) : nullptr;
    return tagSet ? QVariant::fromValue(tagSet) : QVariant();
}

void QmlTagSetObjectModel::setSourceModel(QAbstractItemModel*)
{
}

QVariant QmlTagSetObjectModel::getTagSetObject(uint id) const
{
    QmlTagSet* tagSet = tagSetObject(id);
    return tagSet ? QVariant::fromValue(tagSet) : QVariant();
}

QmlTagSet* QmlTagSetObjectModel::tagSetObject(TagSetId tagSetId) const
{
    const auto found = m_tagSets.find(tagSetId);
    return found == m_tagSets.end() ? nullptr : found->second.get();
}

void QmlTagSetObjectModel::rebuild()
{
    // Deletes the QmlTagSet objects, so pointers handed out earlier end here.
    m_tagSets.clear();
    const int rows = m_source ? m_source->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const Touch::TagSet* tagSet = m_source->tagSetAt(row);
        // The first row with an id decides its object: for ids 4, 7, 4 the third row adds nothing,
        // and both rows with id 4 share one object.
        if (tagSet && m_tagSets.count(tagSet->id) == 0)
            m_tagSets.emplace(tagSet->id, std::unique_ptr<QmlTagSet>(keepProgramOwnership(new QmlTagSet(*tagSet))));
    }
    // Sent last, so that a theme reacting to the count already finds the new objects. It is sent
    // even when the count stayed the same, as a reset may replace the rows without changing their
    // number.
    emit rowCountChanged(rowCount());
}

} // namespace Touch::V1
