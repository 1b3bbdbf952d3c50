#pragma once

// The first page of the fixture-type pages: three views of one choice,
// switched by a segmented control (Selected, Generic, Search), then the card
// that leads to the online library (hidden on Selected, highlighted while a
// search finds nothing), the card that leads to making a custom fixture
// (shown only where its module offers it) and the card of the library's load
// errors (shown only when there were errors).

#include "helpers/fixture_model_page_services.h"
#include "helpers/helper_page.h"

class CardButton;
class GenericFixtureModelsView;
class OnlineLibraryButton;
class QStackedWidget;
class SearchFixtureModelsWidget;
class SelectedFixtureModelsView;
class VeskoSegmentedControl;
class VeskoTitleLabel;

class SelectFixtureModelsPage : public HelperPage
{
    Q_OBJECT

public:
    enum Segment : int { SelectedSegment = 0, GenericSegment = 1, SearchSegment = 2 };

    SelectFixtureModelsPage(HelperWidget& helper, const FixtureModelPageServices& services);

    void retranslate() override;

    VeskoSegmentedControl* segments() const { return m_segments; }
    OnlineLibraryButton* onlineButton() const { return m_online; }
    CardButton* errorsButton() const { return m_errors; }
    // Hidden until the module offers custom fixtures and connects it.
    CardButton* customButton() const { return m_custom; }
    SelectedFixtureModelsView* selectedView() const { return m_selected; }
    GenericFixtureModelsView* genericView() const { return m_generic; }
    SearchFixtureModelsWidget* searchView() const { return m_search; }
    QStackedWidget* stack() const { return m_stack; }

signals:
    void requestOnlineSearch(const QString& text);

private:
    void setupUi();
    void onSegmentChanged(int index);
    void updateOnlineButtonHighlight();

    FixtureModelPageServices m_services;
    VeskoTitleLabel* m_title = nullptr;
    VeskoSegmentedControl* m_segments = nullptr;
    OnlineLibraryButton* m_online = nullptr;
    CardButton* m_errors = nullptr;
    CardButton* m_custom = nullptr;
    SelectedFixtureModelsView* m_selected = nullptr;
    GenericFixtureModelsView* m_generic = nullptr;
    SearchFixtureModelsWidget* m_search = nullptr;
    QStackedWidget* m_stack = nullptr;
};
