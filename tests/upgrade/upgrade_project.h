#pragma once

// A real project database for the conversions of older projects: created by
// the project-file code, filled in committed edit transactions as an old
// archive's loaders would leave it, with a step then run in a transaction of
// its own as the upgrade runs it. Objects are compared in their saved bytes.

#include "archive/access.h"
#include "archive/binary_stream.h"
#include "archive/typed_access.h"
#include "model/legacy_streamed_data.h"
#include "project_file/default_objects.h"
#include "project_file/test_project.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace UpgradeTest {

class UpgradeProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        db = project.getDatabaseId();
        Archive::setCurrentDatabase(db);
    }

    // Runs the work in one committed edit transaction.
    void edit(const std::function<void()>& work) const
    {
        Archive::EditContext transaction(db);
        work();
        transaction.commit();
    }

    // Adds the object (id -1: the next free one); its id.
    template <class T>
    Archive::ObjectId add(std::shared_ptr<T> object, Archive::ObjectId id = Archive::INVALID_OBJECT) const
    {
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)), db);
        return id;
    }

    template <class T>
    Archive::ConstObjectPtr<T> committed(Archive::ObjectId id) const
    {
        return Archive::findObject<T>(id, db);
    }

    // The stream form of an object, as a save writes it.
    static QByteArray bytesOf(const Archive::ObjectBase& object)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        object.save(out);
        return buffer.data();
    }

    // Every saved object of the project in its stream form.
    auto snapshot() const { return ProjectFileTest::snapshot(db); }

    template <class T>
    std::uint32_t count() const
    {
        std::uint32_t n = 0;
        for (auto it = Archive::ObjectIterator<T>::begin(db); it.next();)
            ++n;
        return n;
    }

    ProjectFileTest::TestProject project;
    Archive::DatabaseId db = 0;
    LegacyStreamedData legacy;
};

} // namespace UpgradeTest
