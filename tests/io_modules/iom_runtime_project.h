#pragma once

// A project for the IO-module runtime tests: a real project database in a
// temporary folder, module packages written into its io_modules folder (plain
// or scrambled scripts, libraries), modules and instances committed to the
// archive, every commit's change set of arrays 40 and 41 handed to a sink the
// test chooses, and the log captured. Scripts report through print, which
// writes to the log.

#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "io_modules/packages/iom_package_files.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/register_project_model_types.h"
#include "pellin_core/software_version.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace IoMRuntimeTest {

// A network reply that never finishes: its request stays out, so the reply
// registry holds its Response.
class PendingReply : public QNetworkReply
{
public:
    PendingReply() { open(QIODevice::ReadOnly); }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

struct ModuleSpec
{
    QString name = QStringLiteral("Relay");
    SoftwareVersion api = SoftwareVersion(2, 8, 0);
    // Empty: the package has no module script.
    QByteArray moduleScript;
    QByteArray instanceScript = "-- nothing";
    bool scrambleInstanceScript = false;
    // Relative path to file content; written as given.
    std::vector<std::pair<QString, QByteArray>> files;
    std::set<QString> sources;
};

class Project : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        Archive::OpenInitialiser open;
        open.path = folder.file("project");
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, db);
        QDir().mkpath(modulesFolder());
        for (Archive::ArrayId array : {IoModule::_getArrayId(), IoMInstance::_getArrayId()}) {
            auto watch = std::make_unique<Archive::ArrayTransponder>(array, db);
            watch->callback = [this](const Archive::ArrayChangeSignal& signal) {
                if (changeSink)
                    changeSink(signal);
            };
            watches.push_back(std::move(watch));
        }
    }
    void TearDown() override
    {
        watches.clear();
        Archive::cleanupDatabase(db);
    }

    QString modulesFolder() const { return folder.file("io_modules"); }
    QString packageFolder(const QUuid& uuid) const { return modulesFolder() + "/" + uuid.toString(); }

    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Writes the package and commits the module under the id.
    QUuid addModule(Archive::ObjectId id, const ModuleSpec& spec)
    {
        const QUuid uuid = QUuid::createUuid();
        const QString package = packageFolder(uuid);
        QDir().mkpath(package);
        if (!spec.moduleScript.isEmpty())
            writeFile(package + "/module.lua", spec.moduleScript);
        if (spec.scrambleInstanceScript)
            writeFile(package + "/main.lua.dat", IoM::scrambled(spec.instanceScript));
        else if (!spec.instanceScript.isEmpty())
            writeFile(package + "/main.lua", spec.instanceScript);
        for (const auto& [path, bytes] : spec.files)
            writeFile(package + "/" + path, bytes);
        auto module = std::make_shared<IoModule>();
        IoMPackage& record = module->getPackage();
        record.uuid = uuid;
        record.name = spec.name;
        record.ioModuleApiVersion = spec.api;
        record.controllerApiVersion = 12;
        record.sources = spec.sources;
        record.setInstanceMain(QStringLiteral("main.lua"));
        if (!spec.moduleScript.isEmpty())
            record.setModuleMain(QStringLiteral("module.lua"));
        edit([&] { Archive::addObject(IoModule::_getArrayId(), id, Archive::PointerBase(module)); });
        return uuid;
    }

    static void addInstance(Archive::ObjectId id, std::uint32_t moduleId)
    {
        auto instance = std::make_shared<IoMInstance>();
        instance->setModuleId(moduleId);
        edit([&] { Archive::addObject(IoMInstance::_getArrayId(), id, Archive::PointerBase(instance)); });
    }

    template <class T>
    static void remove(Archive::ObjectId id)
    {
        edit([&] {
            Archive::removeObject(T::_getArrayId(), Archive::get(T::_getArrayId(), id));
        });
    }

    // A committed edit of the module that changes its name.
    static void renameModule(Archive::ObjectId id, const QString& name)
    {
        edit([&] { Archive::editObject<IoModule>(id)->getPackage().name = name; });
    }

    // Declares an instance property "address" and a status variable "state"
    // and gives the module property "speed" the value 5.
    static void declare(Archive::ObjectId moduleId)
    {
        edit([&] {
            auto module = Archive::editObject<IoModule>(moduleId);
            module->setModulePropertyValue(QStringLiteral("speed"), 5);
            IoMPropertyTemplate property;
            property.name = QStringLiteral("address");
            module->getConfiguration().addInstanceProperty(property);
            IoMInstanceStatusVariable status;
            status.key = QStringLiteral("state");
            module->getConfiguration().addStatusVariable(status);
        });
    }

    // The texts scripts printed, in order.
    std::vector<std::string> printed() const
    {
        std::vector<std::string> texts;
        for (const LogCapture::Line& line : log.lines)
            if (line.code == Logging::engineLogCode(LogCategory::ControllerApi, LogLevel::Debug))
                texts.push_back(line.text);
        return texts;
    }
    int count(const std::string& text) const
    {
        int found = 0;
        for (const LogCapture::Line& line : log.lines)
            if (line.text == text)
                ++found;
        return found;
    }
    bool logged(const std::string& start) const
    {
        for (const LogCapture::Line& line : log.lines)
            if (line.text.rfind(start, 0) == 0)
                return true;
        return false;
    }

    TestSupport::TempDir folder;
    Archive::DatabaseId db = 0;
    LogCapture log;
    std::function<void(const Archive::ArrayChangeSignal&)> changeSink;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> watches;
};

} // namespace IoMRuntimeTest
