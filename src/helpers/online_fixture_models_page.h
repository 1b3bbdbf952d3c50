#pragma once

// The online library's fixture types as a tree with check boxes, filtered by
// a search text; the checked types of allowed classes are the module's keys
// to download, and Next ("Download %n fixture(s)") is enabled only while
// there is one. Cancel unchecks them all.

#include "helpers/fixture_model_page_services.h"
#include "helpers/helper_page.h"

class CheckableFixtureModelItemDelegate;
class QTreeView;
class SearchField;
class VeskoFixtureLibraryProxyModel;
class VeskoTitleLabel;

class OnlineFixtureModelsPage : public HelperPage
{
    Q_OBJECT

public:
    OnlineFixtureModelsPage(HelperWidget& helper, const FixtureModelPageServices& services);

    void setSearchText(const QString& text);
    void retranslate() override;
    bool isComplete() const override;
    void styleChanged() override;
    bool canLeave(HelperLeaveReason reason) override;

    SearchField* searchField() const { return m_search; }
    QTreeView* tree() const { return m_tree; }
    VeskoFixtureLibraryProxyModel* proxy() const { return m_proxy; }
    VeskoTitleLabel* title() const { return m_title; }

    // Called by the module whenever its keys to download change.
    void onKeysToDownloadChanged();

private:
    void setupUi();
    void onSearchTextChanged(const QString& text);
    void updateNextText();

    FixtureModelPageServices m_services;
    VeskoTitleLabel* m_title = nullptr;
    SearchField* m_search = nullptr;
    QTreeView* m_tree = nullptr;
    VeskoFixtureLibraryProxyModel* m_proxy = nullptr;
    CheckableFixtureModelItemDelegate* m_delegate = nullptr;
};
