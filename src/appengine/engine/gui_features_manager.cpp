#include "appengine/engine/gui_features_manager.h"

GuiFeaturesManager::GuiFeaturesManager(QObject* parent)
    : QObject(parent)
{
}

GuiFeaturesManager::~GuiFeaturesManager() = default;
