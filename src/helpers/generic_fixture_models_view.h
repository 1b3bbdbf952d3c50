#pragma once

// The Generic view: the generic manufacturer's fixture types of the allowed
// classes as one flat list with check marks.

#include "helpers/fixture_model_page_services.h"

#include <QWidget>

class CheckableFixtureModelItemDelegate;
class CheckableFixtureModelProxyModel;
class QListView;
class VeskoFixtureLibraryProxyModel;

class GenericFixtureModelsView : public QWidget
{
    Q_OBJECT

public:
    GenericFixtureModelsView(const FixtureModelPageServices& services, QWidget* parent = nullptr);

    QListView* list() const { return m_list; }
    CheckableFixtureModelProxyModel* checkableModel() const { return m_checkable; }

protected:
    bool event(QEvent* event) override;

private:
    void updateRootIndex();

    FixtureModelPageServices m_services;
    VeskoFixtureLibraryProxyModel* m_library = nullptr;
    CheckableFixtureModelProxyModel* m_checkable = nullptr;
    QListView* m_list = nullptr;
    CheckableFixtureModelItemDelegate* m_delegate = nullptr;
};
