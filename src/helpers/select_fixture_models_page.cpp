#include "helpers/select_fixture_models_page.h"

#include "helpers/generic_fixture_models_view.h"
#include "helpers/helper_widget.h"
#include "helpers/online_library_button.h"
#include "helpers/search_fixture_models_widget.h"
#include "helpers/selected_fixture_models_view.h"
#include "models/fixture_library_errors_model.h"
#include "style/card_button.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"

#include <QAction>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

SelectFixtureModelsPage::SelectFixtureModelsPage(HelperWidget& helper, const FixtureModelPageServices& services)
    : HelperPage(helper)
    , m_services(services)
{
    setObjectName(QStringLiteral("selectFixtureModelsPage"));
    setupUi();
    retranslate();
}

void SelectFixtureModelsPage::setupUi()
{
    m_title = new VeskoTitleLabel;
    m_segments = new VeskoSegmentedControl;
    m_segments->setObjectName(QStringLiteral("fixtureTypeViews"));
    for (int i = 0; i < 3; ++i)
        m_segments->addSegment(QString());
    m_segments->setCurrentIndex(SelectedSegment);

    m_selected = new SelectedFixtureModelsView(m_services);
    m_generic = new GenericFixtureModelsView(m_services);
    m_search = new SearchFixtureModelsWidget(m_services);
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_selected);
    m_stack->addWidget(m_generic);
    m_stack->addWidget(m_search);
    connect(m_segments, &SegmentedControl::currentIndexChanged, this, &SelectFixtureModelsPage::onSegmentChanged);

    m_online = new OnlineLibraryButton;
    m_online->setObjectName(QStringLiteral("searchOnlineButton"));
    m_online->card.flags |= CardStyle::HasDisclosureArrow;
    m_online->hide();
    connect(m_online, &QAbstractButton::clicked, this, [this] { emit requestOnlineSearch(m_search->text()); });

    m_custom = new CardButton;
    m_custom->setObjectName(QStringLiteral("makeCustomFixtureButton"));
    m_custom->card.flags |= CardStyle::HasDisclosureArrow | CardStyle::HasSubtitle;
    m_custom->hide();

    m_errors = new CardButton;
    m_errors->setObjectName(QStringLiteral("libraryErrorsButton"));
    m_errors->card.flags |= CardStyle::HasDisclosureArrow | CardStyle::HasSubtitle;
    m_errors->setDefaultAction(&m_services.libraryErrorsAction);
    // The action's visibility is fixed when the module is built.
    m_errors->setVisible(m_services.libraryErrorsAction.isVisible());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    auto* segmentRow = new QHBoxLayout;
    segmentRow->addStretch(1);
    segmentRow->addWidget(m_segments);
    segmentRow->addStretch(1);
    layout->addLayout(segmentRow);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_online);
    layout->addWidget(m_custom);
    layout->addWidget(m_errors);
    connect(m_search, &SearchFixtureModelsWidget::resultsChanged, this,
            &SelectFixtureModelsPage::updateOnlineButtonHighlight);
}

void SelectFixtureModelsPage::onSegmentChanged(int index)
{
    m_stack->setCurrentIndex(index);
    m_online->setVisible(index != SelectedSegment);
    updateOnlineButtonHighlight();
}

void SelectFixtureModelsPage::updateOnlineButtonHighlight()
{
    m_online->setHighlighted(m_stack->currentWidget() == m_search && m_search->hasNoResults());
}

void SelectFixtureModelsPage::retranslate()
{
    m_title->setText(m_services.editsOpenProject ? tr("Select the fixture types you are using")
                                                 : tr("Select the fixture types you are using in new projects"));
    m_segments->setAccessibleName(tr("Fixture types shown"));
    m_segments->setSegmentText(SelectedSegment, tr("Selected"));
    m_segments->setSegmentText(GenericSegment, tr("Generic"));
    m_segments->setSegmentText(SearchSegment, tr("Search"));
    m_online->setText(tr("Search online"));
    m_online->card.subtitle = tr("Can't find the type you need? Try online...");
    m_online->card.flags |= CardStyle::HasSubtitle;
    m_custom->setText(tr("Make a custom fixture"));
    m_custom->card.subtitle = tr("A copy of a library type, or a definition file you have");
    m_services.libraryErrorsAction.setText(tr("Show library errors"));
    m_errors->card.subtitle = tr("There are %n error(s)", nullptr, m_services.errors.rowCount());
    if (m_errors->card.subtitle.isEmpty())
        m_errors->card.flags &= ~CardStyle::HasSubtitle;
    else
        m_errors->card.flags |= CardStyle::HasSubtitle;
}
