#pragma once

// The fixture library narrowed to the fixture-model classes a chooser may
// offer, keeping only the entries that patch in one point. The standard list
// of classes follows the project's DALI feature: class 9 (DALI) is offered
// unless that feature is disabled.

#include "fixture_library/fixture_library_sort_filter_model.h"

#include <QList>

class GuiFeatures;

class VeskoFixtureLibraryProxyModel : public FixtureLibrarySortFilterModel
{
public:
    static constexpr int DaliClass = 9;

    VeskoFixtureLibraryProxyModel(QAbstractItemModel* source, const QList<int>& classes, QObject* parent = nullptr);

    // Classes 1 to 8 and 10, then 9 unless DALI is disabled.
    static QList<int> standardClasses(const GuiFeatures& features);
};
