/*
 * Builds five cards from a table of grid places, gives each its action, and keeps their subtitles
 * in step with the summary model: setSummary() serves both a single changed value and the full
 * pass of retranslate(). The card's number is the shared key, indexing the table, the actions,
 * m_cards and the model's values alike, so their orders must agree. Two more inputs arrive as
 * calls: binding errors set the dot on one card, and the watched feature shows or hides the side
 * panel.
 */
#include "widgets/control_context_widget.h"

#include "model/core/gui_feature_ids.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "property_models/project_summary_property_model.h"
#include "style/card_button.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace {

// Place i belongs to card i of the Card enum; a null objectName leaves that card unnamed.
struct ControlCardPlace
{
    const char* objectName;
    int row;
    int column;
};

// In card order: tags, tag scenes, schedule, location, interactions.
constexpr ControlCardPlace controlCardPlaces[] = {
    {"configureTagsButton", 0, 0}, {"tagScenesButton", 1, 0}, {"scheduleButton", 0, 1},
    {nullptr, 1, 1},               {"configureInteractionsButton", 0, 2},
};

} // namespace

ControlContextWidget::ControlContextWidget(ProjectSummaryPropertyModel& summary,
                                           VeskoItemModels::InteractionBindings* bindings,
                                           GuiFeaturesManager& features, const Actions& actions,
                                           QWidget* tagSimulation, QWidget* parent)
    : TranslatableWidget(parent), GuiFeatureListener(features), m_summary(summary), m_bindings(bindings)
{
    setObjectName(QStringLiteral("controlContextWidget"));
    m_grid = new QGridLayout;
    m_grid->setSpacing(0);
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        auto* card = new CardButton(this);
        if (controlCardPlaces[i].objectName)
            card->setObjectName(QString::fromLatin1(controlCardPlaces[i].objectName));
        card->card.layout = CardStyle::Large;
        card->card.flags |= CardStyle::HasIcon | CardStyle::HasSubtitle;
        card->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        if (actions[i])
            card->setDefaultAction(actions[i]);
        m_grid->addWidget(card, controlCardPlaces[i].row, controlCardPlaces[i].column);
        m_cards[i] = card;
    }
    // Tab in reading order, row by row: made in card order, the cards went
    // down each column (the fourth Tab opened Set Location, not Interactions).
    std::array<std::size_t, std::tuple_size_v<decltype(m_cards)>> reading{};
    std::iota(reading.begin(), reading.end(), std::size_t(0));
    // Sorting card numbers by row, then column, turns 0, 1, 2, 3, 4 into 0, 2, 4, 1, 3: the three
    // cards of the top row, then the two below.
    std::stable_sort(reading.begin(), reading.end(), [](std::size_t a, std::size_t b) {
        return std::pair(controlCardPlaces[a].row, controlCardPlaces[a].column)
               < std::pair(controlCardPlaces[b].row, controlCardPlaces[b].column);
    });
    for (std::size_t i = 1; i < reading.size(); ++i)
        QWidget::setTabOrder(m_cards[reading[i - 1]], m_cards[reading[i]]);
    // Made without a parent; adding it to the layout below gives it this one.
    m_tagSimulation = tagSimulation ? tagSimulation : new QWidget;
    if (m_tagSimulation->objectName().isEmpty())
        m_tagSimulation->setObjectName(QStringLiteral("tagSimulationPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_grid, 0);
    layout->addWidget(m_tagSimulation, 1);

    watchFeature(GuiFeatureIds::Tags, true);
    // Called by hand for the starting state; it needs m_tagSimulation, so it must follow the
    // panel's creation.
    onWatchedFeaturesChanged();
    connect(&m_summary, &AbstractPropertyModel::valueChanged, this,
            [this](unsigned index, const QVariant& value) { setSummary(index, value); });
    if (m_bindings) {
        connect(m_bindings, &VeskoItemModels::InteractionBindings::bindingErrorsChanged, this,
                &ControlContextWidget::updateBindingErrors);
        // The signal reports later changes only; errors already there are read once here.
        updateBindingErrors();
    }
}

ControlContextWidget::~ControlContextWidget() = default;

void ControlContextWidget::retranslate()
{
    for (unsigned index = 0; index < m_cards.size(); ++index)
        setSummary(index, m_summary.value(index));
}

void ControlContextWidget::setSummary(unsigned index, const QVariant& value)
{
    if (index >= m_cards.size())
        return;
    // For the location, "Town, Country" becomes two lines, split by U+2028, the Unicode line
    // separator.
    QString text = value.toString();
    // Each part of the place on a line of its own.
    if (index == Location)
        text.replace(QStringLiteral(", "), QString(QChar(0x2028)));
    CardButton* card = m_cards[index];
    card->card.subtitle = text;
    if (text.isEmpty())
        card->card.flags &= ~CardStyle::HasSubtitle;
    else
        card->card.flags |= CardStyle::HasSubtitle;
    // A new subtitle may change the size hint, and updateGeometry() leads to the LayoutRequest in
    // which event() measures the columns again.
    card->updateGeometry();
    card->update();
}

void ControlContextWidget::updateBindingErrors()
{
    CardButton* card = m_cards[Interactions];
    if (m_bindings && m_bindings->hasBindingErrors())
        card->card.flags |= CardStyle::HasAlertDot;
    else
        card->card.flags &= ~CardStyle::HasAlertDot;
    card->update();
}

void ControlContextWidget::onWatchedFeaturesChanged()
{
    m_tagSimulation->setVisible(!isFeatureDisabled(GuiFeatureIds::Tags));
}

bool ControlContextWidget::event(QEvent* event)
{
    // The first two columns keep one width, that of the widest of their cards.
    if (event->type() == QEvent::LayoutRequest) {
        // With hints of 180, 200, 190 and 210 both columns get 210; the Interactions card stands
        // alone in the third column and is not measured. The request that a new width causes finds
        // the widths equal and sets nothing, which ends the cycle.
        int width = 0;
        for (Card measured : {Tags, TagScenes, Schedule, Location})
            width = std::max(width, m_cards[measured]->sizeHint().width());
        // Set only when it changes: each setting asks for another layout.
        for (int column : {0, 1})
            if (m_grid->columnMinimumWidth(column) != width)
                m_grid->setColumnMinimumWidth(column, width);
    }
    return TranslatableWidget::event(event);
}
