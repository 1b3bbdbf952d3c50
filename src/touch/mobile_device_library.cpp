/*
 * Supplies a fixed table of devices, which each library copies on construction and hands out by
 * index. Lists made by createModel share ownership of the library and read their rows through
 * device and count.
 */
#include "touch/mobile_device_library.h"

namespace Mobile {

namespace {

Device device(const char* name, int maker, double diagonal, int width, int height, double ratio)
{
    return {QString::fromLatin1(name), static_cast<Manufacturer>(maker), {diagonal, QSize(width, height), ratio}};
}

const std::vector<Device>& builtInDevices()
{
    // Built once, on first use; the initialisation of a function-local static is thread-safe in
    // C++.
    static const std::vector<Device> devices{
        device("iPhone 15", 1, 6.1, 1179, 2560, 3.0),
        device("iPhone 15 Plus", 1, 6.7, 1290, 2796, 3.0),
        device("Samsung Galaxy S24", 7, 6.2, 1080, 2340, 3.0),
        device("Samsung Galaxy S24+", 7, 6.7, 1440, 3120, 2.8125),
        device("Google Pixel 8", 3, 6.2, 1080, 2400, 2.625),
        device("Google Pixel 8 Pro", 3, 6.7, 1344, 2992, 3.0),
        device("Huawei Mate 20 Pro", 4, 6.39, 1440, 3120, 4.0),
        device("Nothing Phone (2)", 5, 6.7, 1080, 2412, 3.0),
        device("OnePlus 12", 6, 6.82, 1440, 3168, 3.5),
        device("Asus Zenfone 10", 5, 5.92, 1080, 2400, 2.8),
        device("iPhone 13 Mini", 1, 5.4, 1080, 2340, 3.0),
        device("Small Tablet", 0, 8.3, 1488, 2266, 2.0),
        device("Medium Tablet", 0, 10.9, 1640, 2360, 2.0),
        device("Large Tablet", 0, 12.9, 2048, 2732, 2.0),
    };
    return devices;
}

} // namespace

DeviceLibrary::DeviceLibrary()
    : m_devices(builtInDevices())
{
}

std::shared_ptr<DeviceLibrary> DeviceLibrary::create()
{
    // The constructor is private, which std::make_shared could not reach, so the object is created
    // with new inside the class.
    return std::shared_ptr<DeviceLibrary>(new DeviceLibrary());
}

Device DeviceLibrary::device(int index) const
{
    // Every number is given explicitly, because a default ScreenProperties would carry a diagonal
    // and pixel ratio of 1.0.
    if (index < 0 || index >= count())
        return {QString(), Manufacturer::Generic, {0.0, QSize(0, 0), 0.0}};
    return m_devices[static_cast<std::size_t>(index)];
}

std::unique_ptr<DeviceModel> DeviceLibrary::createModel()
{
    // Passing a shared pointer to itself lets the model outlast the caller's own reference to the
    // library.
    return std::make_unique<DeviceModel>(shared_from_this());
}

} // namespace Mobile
