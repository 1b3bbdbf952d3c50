/*
 * Connects the grid a builder lays out to the stored feature states. The constructor lets the
 * configuration's builder create the widgets, copies its records of them and drops it; from then
 * on the maps filled there serve every update and lookup. Changes reported by the features manager
 * lead to updateStates(), while a switch the user moves only raises featureStateChanged. Texts are
 * set in retranslate(), apart from the states.
 */
#include "widgets/project/gui_features_widget.h"

#include "archive/typed_access.h"
#include "widgets/project/abstract_gui_features_widget_config.h"
#include "widgets/project/feature_control.h"
#include "widgets/project/gui_feature_catalogue.h"

#include <QLabel>

namespace {

// The id the stored features object is looked up by in the project.
constexpr Archive::ObjectId GuiFeaturesObject = 2;

} // namespace

GuiFeaturesWidget::GuiFeaturesWidget(GuiFeaturesManager& manager,
                                     std::unique_ptr<AbstractGuiFeaturesWidgetConfig> config, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , GuiFeatureListener(manager)
    , m_config(std::move(config))
{
    // Set before createBuilder() and afterBuild(), so that the configuration can reach the panel
    // from both.
    m_config->setWidget(this);
    std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> builder = m_config->createBuilder();
    if (builder) {
        builder->addDescriptionLabels();
        builder->build();
        builder->finish();
        // The pointers are copied out because the builder goes away below. Without a builder they
        // stay null and the maps empty, which the other methods allow for.
        for (int i = 0; i < 3; ++i)
            m_descriptions[i] = builder->description(i);
        m_categories = builder->categories();
        m_features = builder->features();
    }
    for (const auto& [feature, row] : m_features)
        connect(row.control, &FeatureControl::stateChanged, this, &GuiFeaturesWidget::featureStateChanged);
    m_config->afterBuild();
    builder.reset();
    // Watching starts last, since the answer to a change walks the rows collected above.
    watchAllFeatures(true);
}

GuiFeaturesWidget::~GuiFeaturesWidget() = default;

void GuiFeaturesWidget::updateStates(const GuiFeatures& features)
{
    for (const auto& [feature, row] : m_features) {
        row.control->setState(features.getState(feature));
        // Segment 0 is Disabled whether or not the feature has Auto. It can be chosen only if the
        // feature is unused and the configuration permits it, so a feature in use is greyed even
        // where canDisable() is true.
        row.control->setSegmentEnabled(0, !isFeatureInUse(feature) && m_config->canDisable(feature));
        row.active->setVisible(isFeatureActive(feature) && m_config->showActive(feature));
    }
}

void GuiFeaturesWidget::onWatchedFeaturesChanged()
{
    // When no features object is found, the panel keeps the states it last showed.
    if (const auto features = Archive::findObject<GuiFeatures>(GuiFeaturesObject))
        updateStates(*features);
}

void GuiFeaturesWidget::retranslate()
{
    const QString texts[3] = {
        tr("Enable the project features that you need."),
        tr("Enabled features are always available.\nDisabled features are never available.\nFeatures set to "
           "Auto will be made available as they are needed."),
        tr("Hover over the feature name for a description of the feature.")};
    for (int i = 0; i < 3; ++i)
        if (m_descriptions[i])
            m_descriptions[i]->setText(texts[i]);
    for (const auto& [category, label] : m_categories)
        label->setText(GuiFeatureCatalogue::categoryTitle(category));
    const std::uint8_t edition = m_config->edition();
    for (const auto& [feature, row] : m_features) {
        row.name->setText(GuiFeatureCatalogue::name(feature, edition));
        row.name->setToolTip(GuiFeatureCatalogue::description(feature, edition));
        row.active->setText(tr("Active"));
    }
}

const AbstractGuiFeaturesWidgetBuilder::FeatureRow* GuiFeaturesWidget::row(GuiFeature feature) const
{
    const auto found = m_features.find(feature);
    // The pointer leads into the map, which is filled only in the constructor, so it stays valid
    // as long as the panel.
    return found == m_features.end() ? nullptr : &found->second;
}

FeatureControl* GuiFeaturesWidget::control(GuiFeature feature) const
{
    const auto* found = row(feature);
    return found ? found->control : nullptr;
}

QLabel* GuiFeaturesWidget::activeLabel(GuiFeature feature) const
{
    const auto* found = row(feature);
    return found ? found->active : nullptr;
}

QLabel* GuiFeaturesWidget::nameLabel(GuiFeature feature) const
{
    const auto* found = row(feature);
    return found ? found->name : nullptr;
}

QLabel* GuiFeaturesWidget::categoryLabel(std::uint8_t category) const
{
    const auto found = m_categories.find(category);
    return found == m_categories.end() ? nullptr : found->second;
}

QLabel* GuiFeaturesWidget::descriptionLabel(int index) const
{
    return index >= 0 && index < 3 ? m_descriptions[index] : nullptr;
}
