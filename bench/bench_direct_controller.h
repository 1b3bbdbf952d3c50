#pragma once

// The project's controller 0 made a controller of the given model and
// serial number reached at a direct connection address on loopback, as the
// user enters it when discovery cannot reach it: the program connects there
// when the project opens. Called within an edit of the database.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/direct_connect_addresses.h"
#include "model/output/controller.h"

#include <QString>

#include <cstdint>
#include <memory>

inline void assignDirectController(Archive::DatabaseId db, std::uint8_t model, const QString& serial,
                                   std::uint16_t port)
{
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
    if (auto addresses = Archive::editObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId, db)) {
        addresses->addAddress(address);
    } else {
        auto added = std::make_shared<DirectConnectAddresses>();
        added->addAddress(address);
        Archive::ObjectId id = DirectConnectAddresses::SingletonId;
        Archive::addObject(DirectConnectAddresses::_getArrayId(), id, Archive::PointerBase(added), db);
    }
    if (auto controller = Archive::editObject<Controller>(0, db)) {
        controller->setModelType(model);
        controller->setSerialNumber(0, serial);
    }
}
