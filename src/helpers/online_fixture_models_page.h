#pragma once

// The online library's fixture types as a tree with check boxes, filtered by
// a search text; the checked types of allowed classes are the module's keys
// to download, and Next ("Download %n fixture(s)") is enabled only while
// there is one. Cancel unchecks them all.

#include "helpers/helper_page.h"

class CheckableFixtureModelItemDelegate;
class FixtureModelHelperModule;
class QTreeView;
class SearchField;
class VeskoFixtureLibraryProxyModel;
class VeskoTitleLabel;

class OnlineFixtureModelsPage : public HelperPage
{
    Q_OBJECT

public:
    OnlineFixtureModelsPage(HelperWidget& helper, FixtureModelHelperModule& module);

    void setSearchText(const QString& text);
    void retranslate() override;
    bool isComplete() const override;
    void styleChanged() override;
    bool canLeave(HelperLeaveReason reason) override;

    SearchField* searchField() const { return m_search; }
    QTreeView* tree() const { return m_tree; }
    VeskoFixtureLibraryProxyModel* proxy() const { return m_proxy; }
    VeskoTitleLabel* title() const { return m_title; }

private:
    void setupUi();
    void onSearchTextChanged(const QString& text);
    void onKeysToDownloadChanged();
    void updateNextText();

    FixtureModelHelperModule& m_module;
    VeskoTitleLabel* m_title = nullptr;
    SearchField* m_search = nullptr;
    QTreeView* m_tree = nullptr;
    VeskoFixtureLibraryProxyModel* m_proxy = nullptr;
    CheckableFixtureModelItemDelegate* m_delegate = nullptr;
};
