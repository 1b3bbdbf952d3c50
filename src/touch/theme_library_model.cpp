#include "touch/theme_library_model.h"

ThemeLibraryModel::ThemeLibraryModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

ThemeLibraryModel::~ThemeLibraryModel() = default;
