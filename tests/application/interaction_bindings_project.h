/*
 * Adds a small fixed set of objects to a project activated by the engine and hands out the
 * property keys that name them. The controller comes in through addContent, the spaces, scenes and
 * tag set through edit() after the base SetUp. Their ids are kept in members that activeScene,
 * intensityMaster and activeTag read, so those keys mean something only once SetUp is done.
 * TearDown clears the undo stack before the base class does its own.
 */
#pragma once

// A project for the interaction bindings helper, activated by the real
// engine: controller 0 (its inputs, push button and outputs), two spaces
// besides the project space, each with a scene, and an occupancy tag set, so
// that the engine's interaction property library offers inputs and outputs
// of every kind the helper walks through. The helper's services are the
// engine's.

#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/operations/scene_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/configure_interaction_bindings/interaction_bindings_helper_services.h"
#include "model/core/space.h"
#include "model/core/tag_set.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/controller.h"
#include "operations/space_operations.h"

#include <QPolygonF>

#include <array>
#include <cstdint>

namespace AppTest {

class InteractionBindingsProject : public ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }

    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            // Asks for id 0 itself, because the controller keys below name controller 0.
            // addBinding instead starts from INVALID_OBJECT and uses the id it gets back.
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        transaction.commit();
    }
    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal failure in the base SetUp returns only from that call, so it is checked here
        // before the engine is used.
        if (HasFatalFailure())
            return;
        edit([&] {
            for (std::size_t i = 0; i < spaces.size(); ++i) {
                // The offsets are 0 and 200 for outlines 100 wide, which keeps the two spaces
                // apart.
                spaces[i] = TarnelOperations::createSpace(QPointF(double(i) * 200, 0),
                                                          QPolygonF(QRectF(0, 0, 100, 100)), Space::TopLevelSpaceId);
                scenes[i] = VeskoOperations::createStaticKindScene(SpaceLocation{spaces[i], QPointF()}, 0);
            }
            tagSet = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
        });
    }
    void TearDown() override
    {
        // Done while the engine is still there, since it is the engine that gives access to the
        // stack.
        engine->services().undoFramework().baseStack()->clear();
        ActivatedProject::TearDown();
    }

    InteractionBindingsHelperServices services()
    {
        return {engine->services().undoFramework(), engine->services().commandServices(), engine->interactionTransformLibrary(),
                engine->interactionBindingsModel(), *engine->services().flavour().gpio, engine->sceneModel(),
                engine->tagModel()};
    }

    static InteractionPropertyKey pushButton()
    {
        // The parts are the property, the kind of provider, the provider's id and an index within
        // it, which digitalInput uses for the input number.
        return {InteractionProperties::PushButton, InteractionProperties::ControllerArray, 0, 0};
    }
    static InteractionPropertyKey digitalInput(std::uint32_t input)
    {
        return {InteractionProperties::DigitalInput, InteractionProperties::ControllerArray, 0, input};
    }
    // `space` is a position in `spaces`, 0 or 1, and not the id of a space.
    InteractionPropertyKey activeScene(std::size_t space) const
    {
        return {InteractionProperties::ActiveScene, InteractionProperties::SpaceArray, spaces[space], 0};
    }
    InteractionPropertyKey intensityMaster(std::size_t space) const
    {
        return {InteractionProperties::IntensityMaster, InteractionProperties::SpaceArray, spaces[space], 0};
    }
    InteractionPropertyKey activeTag() const
    {
        return {InteractionProperties::ActiveTag, InteractionProperties::TagSetArray, tagSet, 0};
    }

    // A committed binding of the two keys; its id.
    std::uint32_t addBinding(const InteractionPropertyKey& source, const InteractionPropertyKey& sink)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto binding = std::make_shared<InteractionBinding>();
            binding->setSource(source);
            binding->setSink(sink);
            Archive::ObjectId made = Archive::INVALID_OBJECT;
            Archive::addObject(InteractionBinding::_getArrayId(), made, Archive::PointerBase(binding));
            id = made;
        });
        return id;
    }

    std::array<std::uint32_t, 2> spaces{};
    // scenes[i] is the scene made in spaces[i].
    std::array<std::uint32_t, 2> scenes{};
    std::uint32_t tagSet = 0;
};

} // namespace AppTest
