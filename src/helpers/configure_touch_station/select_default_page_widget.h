#pragma once

// The choice of the page a touch station opens with: the theme's own default
// page, one of the station's project pages, or a fixture page of one of the
// spaces or groups that have it. Only pages the station has are offered. The
// default page lives in the page coordinator's current pages; every choice is
// stored there at once.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class FixturePageModel;
class ObjectFilterModel;
class PageIdentifier;
class PageModelCoordinator;
class PageTemplateFilterModel;
class QComboBox;
class QLabel;
class QStandardItemModel;

class SelectDefaultPageWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The spaces and groups come from the fixture page tree (may be null).
    SelectDefaultPageWidget(PageModelCoordinator& pages, const FixturePageModel* objects, QWidget* parent = nullptr);
    ~SelectDefaultPageWidget() override;

    // Shows the coordinator's default page again.
    void refresh();
    void retranslate() override;

    QComboBox* templateBox() const { return m_templateBox; }
    QComboBox* objectBox() const { return m_objectBox; }

private:
    void createTemplateModel();
    void createObjectModel(const FixturePageModel* objects);
    void onTemplateChosen();
    void onObjectChosen();
    void store(const PageIdentifier& page);

    PageModelCoordinator& m_pages;
    QLabel* m_label;
    QStandardItemModel* m_templates;
    PageTemplateFilterModel* m_templateFilter;
    QStandardItemModel* m_objects;
    ObjectFilterModel* m_objectFilter;
    QComboBox* m_templateBox;
    QComboBox* m_objectBox;
};
