/*
 * Presents the engine's account of the last commit: a title, a heading, the counts and a scrolling
 * text, with a button for the added fixtures. The page keeps no result of its own; retranslate()
 * reads everything from the engine, and onActivated() calls it again because the constructor
 * filled the texts before the page was entered.
 */
#include "helpers/dali_discovery/dali_patch_summary_page.h"

#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

DaliPatchSummaryPage::DaliPatchSummaryPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine)
    : HelperPage(helper)
    , m_engine(engine)
    , m_header(new VeskoHeaderLabel(this))
    , m_counts(new QLabel(this))
    , m_summary(new QLabel(this))
    , m_selectAdded(new QPushButton(this))
{
    setObjectName(QStringLiteral("daliPatchSummaryPage"));
    m_summary->setObjectName(QStringLiteral("daliPatchSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_counts->setObjectName(QStringLiteral("daliPatchSummaryCounts"));
    m_counts->setWordWrap(true);
    m_counts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_selectAdded->setObjectName(QStringLiteral("daliSelectAddedFixtures"));
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("daliPatchSummaryArea"));
    // The list is read by keys too: Tab reaches it, the arrows scroll it.
    area->setFocusPolicy(Qt::StrongFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    // The label follows the viewport's width, so its text wraps instead of running out of sight
    // with the horizontal bar off.
    area->setWidgetResizable(true);
    area->setWidget(m_summary);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_selectAdded);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_counts);
    // The stretch gives spare height to the list alone, which keeps the counts above it and the
    // button below it in place.
    layout->addWidget(area, 1);
    layout->addLayout(buttons);
    connect(m_selectAdded, &QPushButton::clicked, this, &DaliPatchSummaryPage::showAddedRequested);
    setFocusProxy(m_selectAdded);
    retranslate();
}

void DaliPatchSummaryPage::retranslate()
{
    showTexts();
    // The number picks the singular or plural wording. It is at least 1, so an empty list gives
    // the singular on a button that onActivated() hides anyway.
    m_selectAdded->setText(tr("Show the new fixture(s) in the browser", nullptr,
                              std::max(int(m_engine.addedFixtures().size()), 1)));
    setFinishButtonText(tr("Close"));
}

void DaliPatchSummaryPage::showTitle()
{
    // A pass that changed nothing committed nothing either.
    m_header->setTitle(m_engine.lastSummary().changed ? tr("The DALI patch was committed.")
                                                      : tr("Nothing in the DALI patch changed."));
}

void DaliPatchSummaryPage::showTexts()
{
    showTitle();
    m_header->setSubtitle(m_engine.summaryHeading());
    const QString counts = m_engine.summaryCounts();
    m_counts->setText(counts);
    // An empty label would still take up a row in the layout, so it is hidden.
    m_counts->setVisible(!counts.isEmpty());
    m_summary->setText(m_engine.summaryText());
}

void DaliPatchSummaryPage::onActivated()
{
    retranslate();
    // Decided on each activation, since one commit may add fixtures and the next none.
    m_selectAdded->setVisible(!m_engine.addedFixtures().empty());
    if (m_selectAdded->isVisible())
        m_selectAdded->setFocus(Qt::OtherFocusReason);
}
