/*
 * Reads the built-in device presets from a DeviceLibrary and through the list model it creates,
 * then streams a manufacturer value out and back. The model is made in an inner scope and used
 * after it, so it has to keep the library alive by itself.
 */
#include "touch/mobile_device_library.h"
#include "touch/mobile_device_model.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace MobileDeviceModelTestFile {

using namespace Mobile;

TEST(MobileDevices, TheModelListsTheBuiltInPresetsAndKeepsItsLibrary)
{
    std::unique_ptr<DeviceModel> model;
    {
        std::shared_ptr<DeviceLibrary> library = DeviceLibrary::create();
        ASSERT_EQ(library->count(), 14);
        EXPECT_EQ(library->device(0).screen.pixelSize, QSize(1179, 2560));
        // Valid positions run from 0 to 13, so 14 is the first one past the end. It gives a blank
        // device instead of failing.
        const Device none = library->device(14);
        EXPECT_TRUE(none.name.isEmpty());
        EXPECT_EQ(none.screen.diagonal, 0.0);
        EXPECT_EQ(none.screen.pixelSize, QSize(0, 0));
        model = library->createModel();
    }
    // The creator's pointer is gone; the model's keeps the library.
    ASSERT_EQ(model->rowCount(), 14);
    // A flat list must report no children below a valid index, or tree views would recurse into
    // it.
    EXPECT_EQ(model->rowCount(model->index(0)), 0);
    EXPECT_EQ(model->index(13).data().toString(), QStringLiteral("Large Tablet"));
    EXPECT_EQ(model->index(2).data(DeviceModel::NameRole).toString(), QStringLiteral("Samsung Galaxy S24"));
    const QVariant maker = model->index(2).data(DeviceModel::ManufacturerRole);
    EXPECT_EQ(maker.metaType(), QMetaType::fromType<Manufacturer>());
    EXPECT_EQ(static_cast<int>(maker.value<Manufacturer>()), 7);
    const ScreenProperties screen = model->index(3).data(DeviceModel::ScreenPropertiesRole).value<ScreenProperties>();
    EXPECT_DOUBLE_EQ(screen.devicePixelRatio, 2.8125);
    EXPECT_FALSE(model->index(14).data().isValid());

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The value is compared by number after the round trip, and the variable starts as Generic so
    // that a read that does nothing would be noticed.
    out << static_cast<Manufacturer>(5);
    QDataStream in(bytes);
    Manufacturer read = Manufacturer::Generic;
    in >> read;
    EXPECT_EQ(static_cast<int>(read), 5);
}

} // namespace MobileDeviceModelTestFile
