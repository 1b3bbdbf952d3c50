#pragma once

// The DALI site of the benchmarks that run the program against a controller:
// the project's controller made the one the benchmark plays (hardware type
// 7, its serial number), the open project's DALI universe, and the "Discover
// DALI Ballasts" helper the patch page opened.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "helpers/dali_discovery/dali_discovery_helper.h"
#include "model/output/controller.h"
#include "model/output/universe.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace BenchDaliSite {

// The hardware type of the controller the tests play.
constexpr std::uint8_t PlayedControllerType = 7;

// Controller 0 of the project in `db` made the played one.
inline void makeControllerPlayed(Archive::DatabaseId db, const QString& serial)
{
    Archive::EditContext edit(db);
    if (const auto controller = Archive::editObject<Controller>(0, db)) {
        controller->setModelType(PlayedControllerType);
        controller->setSerialNumber(0, serial);
    }
    edit.commit();
}

// The open project's first DALI universe; -1 for none.
inline std::int32_t daliUniverse()
{
    auto each = Archive::ObjectIterator<Universe>::begin();
    while (each.next())
        if (each->getAddress().getProtocol() == OutputProtocol::Dali)
            return std::int32_t(each.getObjectId());
    return -1;
}

// The helper while it shows (it is modal); null when none does.
inline DaliDiscoveryHelper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<DaliDiscoveryHelper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

} // namespace BenchDaliSite
