#pragma once

// The engine's change handlers on a project's arrays and objects, as the
// shell hooks them up after activation: one transponder per binding, kept
// until `clear` (the shell removes them before it deactivates).

#include "appengine/app/change_handler_bindings.h"
#include "archive/transponders.h"

#include <memory>
#include <vector>

class VeskoAppEngine;

namespace AppTest {

struct ChangeHandlerHookup
{
    void attach(VeskoAppEngine* engine, Archive::DatabaseId db)
    {
        for (const PellinApp::TransponderBinding& binding : makeChangeHandlerBindings([engine] { return engine; })) {
            if (binding.objectId != -1) {
                objects.push_back(std::make_unique<Archive::ObjectTransponder>(binding.arrayId, binding.objectId, db));
                objects.back()->callback = binding.objectHandler;
            } else {
                arrays.push_back(std::make_unique<Archive::ArrayTransponder>(binding.arrayId, db));
                arrays.back()->callback = binding.arrayHandler;
            }
        }
    }
    void clear()
    {
        arrays.clear();
        objects.clear();
    }

    std::vector<std::unique_ptr<Archive::ArrayTransponder>> arrays;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> objects;
};

} // namespace AppTest
