/*
 * Copies the scene as its own type, not as a plain TaggableObject.
 */
#include "model/core/corvane_scene.h"

std::unique_ptr<Archive::ObjectBase> CorvaneScene::clone() const
{
    return std::make_unique<CorvaneScene>(*this);
}
