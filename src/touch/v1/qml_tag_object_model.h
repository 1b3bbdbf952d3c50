#pragma once

// The tag model as a theme lists it ("tagModel"): every row and role of the
// runtime's tag model passed through, the role names a theme uses, and one
// "Tag" object per tag id, reached through the "tag" role or getTagObject.
// The objects belong to this model, never to QML. The source is fixed at
// construction; a theme assigning another one changes nothing.

#include "touch/tag_object_model.h"
#include "touch/touch_ids.h"

#include <QIdentityProxyModel>

#include <map>
#include <memory>

namespace Touch::V1 {

class QmlTag;

class QmlTagObjectModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // The runtime model's roles, which this model names for themes.
#ifndef Q_MOC_RUN
    using enum TagObjectModel::Role;
#endif

    explicit QmlTagObjectModel(Touch::TagObjectModel* source, QObject* parent = nullptr);
    ~QmlTagObjectModel() override;

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    // The tag's object as a QVariant, or an empty one (undefined in QML).
    Q_INVOKABLE QVariant getTagObject(uint tagId) const;
    QmlTag* tagObject(TagId tagId) const;

private:
    void rebuild();
    // Tags appended at the end keep every object already made: an id seen
    // before stays with its earlier row, as a rebuild would decide.
    void rowsAdded(const QModelIndex& parent, int first, int last);
    void addWrapper(int row);

    Touch::TagObjectModel* m_source;
    std::map<TagId, std::unique_ptr<QmlTag>> m_tags;
    int m_wrappedRows = 0;
};

} // namespace Touch::V1
