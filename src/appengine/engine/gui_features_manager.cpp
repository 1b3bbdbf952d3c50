/*
 * Defines a QObject with two handlers for archive change signals; it holds no data of its own.
 */
#include "appengine/engine/gui_features_manager.h"

#include "archive/change_signals.h"

GuiFeaturesManager::GuiFeaturesManager(QObject* parent)
    : QObject(parent)
{
}

GuiFeaturesManager::~GuiFeaturesManager() = default;

void GuiFeaturesManager::onGuiFeaturesChanged(const Archive::ObjectChangeSignal&)
{
}

void GuiFeaturesManager::onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal&)
{
}
