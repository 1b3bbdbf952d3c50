#pragma once

// What a features panel shows and allows, supplied by its user: the builder
// that lays the panel out, whether a feature's "Active" mark may show,
// whether it may be switched off when unused, and the edition whose hardware
// names the feature texts use. The panel owns its configuration.

#include "model/core/gui_features.h"

#include <cstdint>
#include <memory>

class AbstractGuiFeaturesWidgetBuilder;
class GuiFeaturesWidget;

class AbstractGuiFeaturesWidgetConfig
{
public:
    virtual ~AbstractGuiFeaturesWidgetConfig() = default;

    virtual std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> createBuilder() = 0;
    virtual void afterBuild() {}
    virtual bool showActive(GuiFeature feature) const = 0;
    virtual bool canDisable(GuiFeature feature) const = 0;
    virtual std::uint8_t edition() const { return 0; }

    GuiFeaturesWidget* widget() const { return m_widget; }
    void setWidget(GuiFeaturesWidget* widget) { m_widget = widget; }

private:
    GuiFeaturesWidget* m_widget = nullptr;
};
