#pragma once

// A choice list as a theme's delegates read it: `display` for the text and
// `value` for the enumeration value.

#include "touch/enum_list_model.h"

namespace Touch::V1 {

template <class E, class Layout>
class QmlEnumListModel : public EnumListModel<E, Layout>
{
public:
    using EnumListModel<E, Layout>::EnumListModel;

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names = QAbstractListModel::roleNames();
        names.insert(EnumListModel<E, Layout>::ValueRole, QByteArrayLiteral("value"));
        return names;
    }
};

} // namespace Touch::V1
