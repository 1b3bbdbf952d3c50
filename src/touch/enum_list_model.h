#pragma once

// A fixed list of choices from an enumeration: one row per value, its text
// under the display role and the value itself under role 256. Texts are made
// on every read, so a new language shows in rows that views read again.

#include "pellin_core/enum_traits.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

template <class E, class Layout>
class EnumListModel;

// Values first, first + 1, ... first + rows - 1.
template <class E>
class EnumListModel<E, Pellin::EnumUtils::Traits::ContiguousTag> : public QAbstractListModel
{
public:
    using TextFunction = QString (*)(E);

    static constexpr int ValueRole = Qt::UserRole;

    EnumListModel(int rows, int first, TextFunction text, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , m_rows(rows)
        , m_first(first)
        , m_text(text)
    {
    }

    int rowCount(const QModelIndex& = QModelIndex()) const override { return m_rows; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const E value = static_cast<E>(m_first + index.row());
        if (role == ValueRole)
            return QVariant::fromValue(value);
        if (role == Qt::DisplayRole)
            return m_text(value);
        return {};
    }

private:
    int m_rows;
    int m_first;
    TextFunction m_text;
};
