/*
 * Sets up the base filter once, at construction, with a class white list and the one-patch-point
 * flag; standardClasses builds a list that a caller can pass in.
 */
#include "models/vesko_fixture_library_proxy_model.h"

#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"

VeskoFixtureLibraryProxyModel::VeskoFixtureLibraryProxyModel(QAbstractItemModel* source, const QList<int>& classes,
                                                             QObject* parent)
    : FixtureLibrarySortFilterModel(source, parent)
{
    // Class values fold into the base's 32-bit mask (value modulo 32).
    setModelClassWhiteList(classes);
    setFlag(OnePatchPoint, true);
}

QList<int> VeskoFixtureLibraryProxyModel::standardClasses(const GuiFeatures& features)
{
    QList<int> classes{1, 2, 3, 4, 5, 6, 7, 8, 10};
    // The test is against Disabled alone, so any other state of the feature adds the class.
    if (features.getState(GuiFeatureIds::Dali) != GuiFeatures::Disabled)
        classes.append(DaliClass);
    return classes;
}
