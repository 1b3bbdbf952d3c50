/*
 * Reads station models from the JSON files of a folder and serves them by key or by position. The
 * constructor does all the reading: loadModels walks the files in name order, and parseModel turns
 * each into a model or into nothing. The models live in one vector, and the key map points at the
 * same objects, so both lookups hand out the same pointers.
 */
#include "touch/station_model_library.h"

#include "controller_messages/model_tables.h"
#include "touch/station_library_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// A whole number that fits the screen size; anything else reads as none.
std::optional<int> wholeNumber(const QJsonValue& value)
{
    // Text, booleans and missing fields read as none here. Of the numbers, 480 is taken, while 2.5
    // and -1 are refused below.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || number < 0 ||
        number > std::numeric_limits<int>::max())
        return std::nullopt;
    // The range has to be checked before this cast, as converting a double that does not fit an
    // int is undefined.
    return static_cast<int>(number);
}

} // namespace

StationModelLibrary::StationModelLibrary(const QString& folder)
{
    loadModels(folder.isEmpty() ? QStringLiteral(":/station_models") : folder);
    // Made after loading, so the rows are complete before a view can see them and no insert
    // signals are needed.
    m_listModel = std::make_unique<StationLibraryModel>(m_models);
}

// Defined here, where StationLibraryModel is a complete type, as its unique_ptr needs that to
// delete it.
StationModelLibrary::~StationModelLibrary() = default;

void StationModelLibrary::loadModels(const QString& folder)
{
    // Name order: the listing order of a resource folder is not promised.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.json")},
                                                            QDir::Files, QDir::Name);
    int read = 0;
    for (const QFileInfo& file : files) {
        // Counts the files looked at, good or bad: the 257th ends the loop even when earlier ones
        // were left out.
        if (++read > MaxModelFiles)
            break;
        std::optional<StationModel> model = parseModel(file.filePath());
        // When two files carry the same key, the first by name wins.
        if (!model || m_byKey.count(model->key) != 0)
            continue;
        // Held on the heap, so the pointers in the map stay good when the vector grows. The map
        // entry is made first because push_back moves from the pointer and leaves it null.
        auto stored = std::make_unique<StationModel>(std::move(*model));
        m_byKey.emplace(stored->key, stored.get());
        m_models.push_back(std::move(stored));
    }
}

std::optional<StationModel> StationModelLibrary::parseModel(const QString& path)
{
    // A pipe or device in its place could block the read.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte over the limit: a file of exactly 65536 bytes passes, while a larger one
    // gives 65537 and is refused without reading the rest.
    const QByteArray bytes = file.read(MaxModelFileBytes + 1);
    if (bytes.size() > MaxModelFileBytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    StationModel model;
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!name.isString() || name.toString().isEmpty())
        return std::nullopt;
    model.name = name.toString();

    const QUuid key = QUuid::fromString(object.value(QLatin1String("key")).toString());
    if (key.isNull())
        return std::nullopt;
    model.key = key;

    const QJsonValue modelClass = object.value(QLatin1String("class"));
    if (!modelClass.isString())
        return std::nullopt;
    const QString classText = modelClass.toString().trimmed().toLower();
    if (classText == QLatin1String("touch"))
        model.modelClass = StationModelClass::TouchPanel;
    else if (classText == QLatin1String("touchmobile"))
        model.modelClass = StationModelClass::MobileTouchDevice;
    else
        return std::nullopt;

    const QJsonValue screen = object.value(QLatin1String("screen_size"));
    if (!screen.isObject())
        return std::nullopt;
    const QJsonObject size = screen.toObject();
    // Each side falls back by itself: a width of 1024 with a height given as text yields 1024 x
    // 480.
    model.screenSize = QSize(wholeNumber(size.value(QLatin1String("width"))).value_or(800),
                             wholeNumber(size.value(QLatin1String("height"))).value_or(480));

    const QJsonValue hardware = object.value(QLatin1String("hardware_type"));
    if (!hardware.isString())
        return std::nullopt;
    // A code the model tables do not know gives no device to simulate or
    // upload to: such a model is left out like any other broken file.
    const std::uint8_t type = ControllerModels::modelFromShortCode(hardware.toString());
    if (type == 0 || type == 255)
        return std::nullopt;
    model.hardwareType = type;
    return model;
}

const StationModel* StationModelLibrary::findModel(const QUuid& key) const
{
    const auto found = m_byKey.find(key);
    return found == m_byKey.end() ? nullptr : found->second;
}

const StationModel* StationModelLibrary::modelAt(int position) const
{
    // Tested before the cast, which would turn -1 into a huge index.
    if (position < 0 || position >= count())
        return nullptr;
    return m_models[static_cast<std::size_t>(position)].get();
}
