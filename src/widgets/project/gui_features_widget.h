#pragma once

// The panel on which the user sets each project feature to Disabled, Auto or
// Enabled, grouped in categories, with an "Active" mark on the features the
// project has available now. It only reports the user's choices; the stored
// states change through its owner's undo command, after which the features
// manager tells the panel and it shows them again.

#include "appengine/services/gui_feature_listener.h"
#include "model/core/gui_features.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/project/abstract_gui_features_widget_builder.h"

#include <cstdint>
#include <map>
#include <memory>

class AbstractGuiFeaturesWidgetConfig;
class GuiFeaturesManager;
class QLabel;

class GuiFeaturesWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public GuiFeatureListener
{
    Q_OBJECT

public:
    GuiFeaturesWidget(GuiFeaturesManager& manager, std::unique_ptr<AbstractGuiFeaturesWidgetConfig> config,
                      QWidget* parent = nullptr);
    ~GuiFeaturesWidget() override;

    // Shows the stored states, which features are in use (their "Disabled"
    // greyed) and which are active. Emits nothing.
    void updateStates(const GuiFeatures& features);

    void retranslate() override;
    // Shows the open project's committed states again.
    void onWatchedFeaturesChanged() override;

    const AbstractGuiFeaturesWidgetConfig& config() const { return *m_config; }
    // Null for a feature the panel does not show.
    FeatureControl* control(GuiFeature feature) const;
    QLabel* activeLabel(GuiFeature feature) const;
    QLabel* nameLabel(GuiFeature feature) const;
    QLabel* categoryLabel(std::uint8_t category) const;
    QLabel* descriptionLabel(int index) const;

signals:
    void featureStateChanged(GuiFeature feature, GuiFeatures::State state);

private:
    const AbstractGuiFeaturesWidgetBuilder::FeatureRow* row(GuiFeature feature) const;

    std::unique_ptr<AbstractGuiFeaturesWidgetConfig> m_config;
    QLabel* m_descriptions[3] = {};
    std::map<std::uint8_t, QLabel*> m_categories;
    std::map<GuiFeature, AbstractGuiFeaturesWidgetBuilder::FeatureRow> m_features;
};
