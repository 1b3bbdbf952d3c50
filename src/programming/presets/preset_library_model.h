#pragma once

// The preset library as a list: one row per entry, in the library's order,
// with the name, the icon, the id, the category tags and the element type.
// The library outlives the model.

#include <QAbstractListModel>

#include <cstdint>

namespace PresetTemplates {

class Library;

class LibraryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int {
        IdRole = Qt::UserRole + 1,
        CategoriesRole = Qt::UserRole + 2,
        ElementTypeRole = Qt::UserRole + 3,
    };

    explicit LibraryModel(Library* library, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The first row with the id; invalid when none has it.
    QModelIndex indexOfType(std::uint16_t id) const;

protected:
    Library* library() const { return m_library; }

private:
    void allDataChanged();

    Library* m_library;
};

} // namespace PresetTemplates
