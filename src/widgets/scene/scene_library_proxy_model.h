#pragma once

// The scene library's filter: the dynamic and timeline entries follow their
// GUI features ("Dynamic scene", "Timeline scene") and are hidden only while
// the project has switched the feature off; the static entry always shows.

#include "appengine/services/gui_feature_listener.h"

#include <QSortFilterProxyModel>

class GuiFeaturesManager;

class SceneLibraryProxyModel : public QSortFilterProxyModel, public GuiFeatureListener
{
    Q_OBJECT

public:
    // The entry's scene kind (a Scene::Type byte).
    static constexpr int KindRole = Qt::UserRole + 1;

    SceneLibraryProxyModel(GuiFeaturesManager& features, QObject* parent = nullptr);

    void onWatchedFeaturesChanged() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
