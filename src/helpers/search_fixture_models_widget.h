#pragma once

// The Search view: the whole allowed library as a tree with check marks,
// filtered by the search text (a match keeps the row with its manufacturer;
// the tree opens while a text is typed; a text that finds nothing is told in
// a line under the field). Return in the search field is kept
// from the helper, and the text is cleared whenever the view is hidden. A
// change of the user's fixture folder read while the view is open is told
// above the tree, by the fixtures' names.

#include "fixture_library/user_folder_changes.h"
#include "helpers/fixture_model_page_services.h"
#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

#include <cstdint>

class CheckableFixtureModelItemDelegate;
class CheckableFixtureModelProxyModel;
class QLabel;
class QTreeView;
class SearchField;
class VeskoFixtureLibraryProxyModel;

class SearchFixtureModelsWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchFixtureModelsWidget)

public:
    SearchFixtureModelsWidget(const FixtureModelPageServices& services, QWidget* parent = nullptr);

    void retranslate() override;
    QString text() const;
    // A search text that leaves no row.
    bool hasNoResults() const;
    SearchField* searchField() const { return m_search; }
    QTreeView* tree() const { return m_tree; }
    QLabel* folderNews() const { return m_news; }
    // "No fixture type matches …", shown while the search finds nothing.
    QLabel* noMatchLine() const { return m_noMatch; }
    // What the folder's read found, in words; empty for no change.
    static QString folderNewsText(const UserFolderChanges& changes);
    VeskoFixtureLibraryProxyModel* libraryModel() const { return m_library; }

signals:
    void resultsChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onTextChanged(const QString& text);
    void showFolderNews();
    void updateNoMatchLine();
    // Every maker row of the tree open, as a typed text shows them.
    void openMakers();

    FixtureModelPageServices m_services;
    VeskoFixtureLibraryProxyModel* m_library = nullptr;
    CheckableFixtureModelProxyModel* m_checkable = nullptr;
    SearchField* m_search = nullptr;
    QTreeView* m_tree = nullptr;
    QLabel* m_news = nullptr;
    QLabel* m_noMatch = nullptr;
    // The library's news already told (or older than the view).
    std::uint64_t m_newsSerial = 0;
    CheckableFixtureModelItemDelegate* m_delegate = nullptr;
};
