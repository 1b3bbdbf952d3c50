#pragma once

// A scene or tag list that also carries the value a transform assigns to
// each row's object (role 258; an invalid value when none), and takes a new
// value there: a valid one assigns it, an invalid one removes the
// assignment. The rows are not edited in place: the transform's editor
// changes values through its own actions and dialog. Subclasses hold the
// working copy of the transform and know its values.

#include <QIdentityProxyModel>

#include <cstdint>

class AssignedValueProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int ValueRole = Qt::UserRole + 2;

    ~AssignedValueProxyModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The object of a row, read from the source's id role; -1 when unreadable.
    std::uint32_t objectIdAt(const QModelIndex& index) const;
    // Whether two valid values are the same value.
    virtual bool sameValue(const QVariant& a, const QVariant& b) const = 0;

protected:
    AssignedValueProxyModel(int idRole, QObject* parent);

    virtual bool hasTransform() const = 0;
    // Invalid when the object has no value.
    virtual QVariant valueOf(std::uint32_t id) const = 0;
    // The value converted to the transform's type; invalid when it cannot be.
    virtual QVariant converted(const QVariant& value) const = 0;
    // False when the transform refuses the value (nothing changed).
    virtual bool assign(std::uint32_t id, const QVariant& value) = 0;
    virtual void unassign(std::uint32_t id) = 0;

private:
    const int m_idRole;
};
