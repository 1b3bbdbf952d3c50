#pragma once

// A check box on every row of a list of archive objects, without storing a
// check state: a subclass says whether an object id is checked and in which
// role of the source the id lies. Checking a row only reports the wish
// (checkedStateChanged); the mark follows when the owner's state changes and
// the view repaints. The source's decoration is hidden. A row whose id cannot
// be read as a number, or is negative, has no check box and is never reported.

#include "archive/archive_error.h"

#include <QIdentityProxyModel>

#include <optional>

class AbstractCheckableArchiveObjectModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit AbstractCheckableArchiveObjectModel(QObject* parent = nullptr);
    ~AbstractCheckableArchiveObjectModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The id of the row, when readable.
    std::optional<Archive::ObjectId> itemId(const QModelIndex& index) const;

signals:
    void checkedStateChanged(Archive::ObjectId itemId, bool visible);

protected:
    virtual bool isChecked(Archive::ObjectId itemId) const = 0;
    virtual int idRole() const = 0;
};
