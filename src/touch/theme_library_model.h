#pragma once

// The touch themes of the theme library as a list for the station pages;
// rebuilt from the library at activation, emptied at deactivation.

#include <QStandardItemModel>

class ThemeLibraryModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit ThemeLibraryModel(QObject* parent = nullptr);
    ~ThemeLibraryModel() override;
};
