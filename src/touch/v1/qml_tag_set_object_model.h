#pragma once

// The tag-set model as a theme lists it ("tagSetModel"): every row and role
// of the runtime's tag-set model passed through, the role names a theme
// uses, its row count as a property, and one "TagSet" object per tag-set id,
// reached through the "tagSet" role or getTagSetObject. The objects belong to
// this model, never to QML, and are made anew whenever the rows change. The
// source is fixed at construction.

#include "touch/tag_set_object_model.h"
#include "touch/touch_ids.h"

#include <QIdentityProxyModel>

#include <map>
#include <memory>

namespace Touch::V1 {

class QmlTagSet;

class QmlTagSetObjectModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
    Q_PROPERTY(int objectIdRole READ objectIdRole CONSTANT)

public:
    // The runtime model's roles, which this model names for themes.
#ifndef Q_MOC_RUN
    using enum TagSetObjectModel::Role;
#endif

    explicit QmlTagSetObjectModel(Touch::TagSetObjectModel* source, QObject* parent = nullptr);
    ~QmlTagSetObjectModel() override;

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    int count() const { return rowCount(); }
    int objectIdRole() const { return TagSetIdRole; }
    // The tag set's object as a QVariant, or an empty one (undefined in QML).
    Q_INVOKABLE QVariant getTagSetObject(uint id) const;
    QmlTagSet* tagSetObject(TagSetId tagSetId) const;

signals:
    void rowCountChanged(int rowCount);

private:
    void rebuild();

    Touch::TagSetObjectModel* m_source;
    std::map<TagSetId, std::unique_ptr<QmlTagSet>> m_tagSets;
};

} // namespace Touch::V1
