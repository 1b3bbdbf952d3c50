#pragma once

// A project with DALI interfaces for the DALI controller's tests: interface
// 4 on controller 1 (the controller's own bus), interface 5 on bus 0 of
// remote device 2 of that controller, interface 6 on nothing, and the
// controller on a simulated bus that the test runs by hand.

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_dali_transport.h"
#include "application/manual_dali_timing.h"
#include "application/run_dali_until_idle.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "common/appengine/dali_ballast_model.h"
#include "common/appengine/dali_controller.h"
#include "model/core/remote_device.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace AppTest {

class DaliControllerFixture : public ::testing::Test
{
protected:
    static constexpr Archive::ObjectId ControllerId = 1;
    static constexpr Archive::ObjectId DeviceId = 2;
    static constexpr std::int64_t OnController = 4;
    static constexpr std::int64_t OnDevice = 5;
    static constexpr std::int64_t Unhosted = 6;

    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        Archive::EditContext edit;
        auto controllerObject = std::make_shared<Controller>();
        controllerObject->setModelType(7);
        controllerObject->setSerialNumber(0, QStringLiteral("D1"));
        controllerObject->setDaliInterfaceId(std::uint32_t(OnController));
        Archive::ObjectId id = ControllerId;
        Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(controllerObject));
        auto device = std::make_shared<RemoteDevice>(RDKey(106, 1));
        device->setController(ControllerId);
        device->setDaliInterfaceId(0, std::uint32_t(OnDevice));
        id = DeviceId;
        Archive::addObject(RemoteDevice::_getArrayId(), id, Archive::PointerBase(device));
        for (const std::int64_t interface : {OnController, OnDevice, Unhosted}) {
            id = Archive::ObjectId(interface);
            Archive::addObject(DaliInterface::_getArrayId(), id, Archive::PointerBase(std::make_shared<DaliInterface>()));
        }
        addContent();
        edit.commit();
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
        makeController();
    }
    void TearDown() override
    {
        controller.reset();
        PatchCache::instance().clear();
        open.reset();
    }
    // More of the project, inside the set-up's edit.
    virtual void addContent() {}

    void makeController()
    {
        controller.reset();
        auto transportObject = std::make_unique<FakeDaliTransport>();
        auto timingObject = std::make_unique<ManualDaliTiming>();
        transport = transportObject.get();
        timing = timingObject.get();
        controller = std::make_unique<DaliController>(std::move(transportObject), std::move(timingObject),
                                                      PatchCache::instance());
    }
    // Online on the controller's own bus, frames and time starting afresh.
    void goOnline(Dali::FrameType mode = Dali::FrameType::Frame16)
    {
        controller->setMode(mode);
        controller->setInterface(OnController);
        ASSERT_EQ(controller->onlineState(), DaliController::Online);
        transport->sent.clear();
        timing->starts.clear();
    }
    bool run() { return runUntilIdle(*controller, *transport, *timing); }
    DaliBallastModel& model() { return *controller->ballastModel(); }
    FakeDaliBus& bus() { return transport->bus; }
    // Gear (or devices) already holding these short addresses, with random
    // addresses 0x100000 + address.
    void addGear(std::initializer_list<int> addresses)
    {
        for (const int address : addresses) {
            FakeDaliBus::Gear unit;
            unit.shortAddress = address;
            unit.random = 0x100000u + std::uint32_t(address);
            bus().gear.push_back(unit);
        }
    }

    FakeServices services;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<DaliController> controller;
    FakeDaliTransport* transport = nullptr;
    ManualDaliTiming* timing = nullptr;
};

} // namespace AppTest
