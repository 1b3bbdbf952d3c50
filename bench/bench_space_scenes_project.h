#pragma once

// A project for the interaction editors' benchmarks: space 1 with every
// scene the project can hold (500), numbered in reverse of their ids,
// activated as the program activates a project.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "bench_project_database.h"
#include "model/core/space.h"
#include "model/programming/scene.h"

#include <QPointF>

#include <cstdint>
#include <memory>
#include <vector>

constexpr std::uint32_t SpaceScenes = 500;

struct SpaceScenesProject
{
    SpaceScenesProject()
    {
        {
            Archive::EditContext edit(database.id());
            Archive::ObjectId spaceId = 1;
            Archive::addObject(Space::_getArrayId(), spaceId, Archive::PointerBase(std::make_shared<Space>()));
            for (std::uint32_t s = 0; s < SpaceScenes; ++s) {
                auto scene = std::make_shared<Scene>();
                scene->setUserNumber(SpaceScenes - s);
                scene->setLocation(SpaceLocation{1u, QPointF()});
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene));
                scenes.push_back(std::uint32_t(id));
            }
            edit.commit();
        }
        Archive::EditContext activation(database.id());
        UsageTracker::activateProject();
        activation.commit();
    }
    BenchProjectDatabase database;
    std::vector<std::uint32_t> scenes;
};
