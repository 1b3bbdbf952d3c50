/*
 * Declares a filter that accepts no row until a tag set id is assigned, then that set's rows.
 */
#pragma once

// The tags of one tag set, by user number.

#include "touch/v1/qml_object_filter_model.h"

namespace Touch::V1 {

class QmlTagFilterModel : public QmlObjectFilterModel
{
    Q_OBJECT
    Q_PROPERTY(int tagSetId READ tagSetId WRITE setTagSetId)

public:
    explicit QmlTagFilterModel(QObject* parent = nullptr);

    int tagSetId() const { return m_tagSetId; }
    void setTagSetId(int id);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // -1 stands for no choice; any other value, 0 included, is compared with the rows' ids.
    int m_tagSetId = -1;
};

} // namespace Touch::V1
