/*
 * Gives a resource-index test its own database, folder tree and shortcuts for committing objects.
 * SetUp builds these before the test body runs; the body then writes files and adds objects, calls
 * activate to have the index scan them, and reads the outcome through index(). Objects and the
 * index change only inside an edit that is committed at once, so a test reads committed state.
 */
#pragma once

// A real project database made current, a working folder with its
// "resources" folder in a temporary directory, and helpers to add objects and
// files and to activate the resource index in an edit transaction.

#include "archive/access.h"
#include "archive/project_database.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace MediaTest {

class ProjectResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        working = dir.file("working");
        QDir().mkpath(working + "/resources");
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }
    // The lambda captures id by reference, so when addObject replaces INVALID_OBJECT with a real
    // id, the caller gets that id back.
    template <class T>
    static Archive::ObjectId add(std::shared_ptr<T> object, Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        edit([&] { Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object)); });
        return id;
    }
    // ASSERT_TRUE leaves only this helper: a file that cannot be opened fails the test, but the
    // test body runs on.
    static void writeFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // The resource file of a key in the working folder.
    QString resourceFile(const QUuid& key, const QString& suffix) const
    {
        // QUuid::toString keeps the braces, so the name has the form {key}.png.
        return working + "/resources/" + key.toString() + "." + suffix;
    }
    Archive::ObjectId addClip(const QString& name, const QUuid& key, const QString& source)
    {
        auto clip = std::make_shared<MediaClip>();
        clip->setUserName(name);
        clip->setResource(key);
        clip->setSourcePath(source);
        return add(clip);
    }
    void activate()
    {
        edit([&] { TarnelProjectResourceManager::ensure()->initialise(working, 0); });
    }
    // EXPECT_NE is used because ASSERT_NE cannot stand in a function that returns a value. An
    // index must exist by then, which takes an edit that called ensure, as activate does.
    static const TarnelProjectResourceManager& index()
    {
        const TarnelProjectResourceManager* found = TarnelProjectResourceManager::find();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    TestSupport::TempDir dir;
    QString working;
    Archive::DatabaseId db = 0;
};

} // namespace MediaTest
