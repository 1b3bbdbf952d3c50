// The generic property command over members that the object's class inherits
// from a base (the user name and number of user-identified objects): redo and
// undo swap the values, merging keeps the first old values.

#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace SetPropertyCommandTestFile {

using AppTest::OpenProject;

class SetProperty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
    }

    template <class T>
    Archive::ObjectId add(std::shared_ptr<T> object)
    {
        Archive::EditContext edit(open->db());
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        edit.commit();
        return id;
    }

    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
};

using NameCommand = SetPropertyCommand<Space, QString, const QString&>;
using NumberCommand = SetPropertyCommand<Fixture, std::uint32_t, std::uint32_t>;

TEST_F(SetProperty, RenamesThroughTheNameItsClassInherits)
{
    auto hall = std::make_shared<Space>();
    hall->setUserName(QStringLiteral("Hall"));
    const auto id = std::uint32_t(add(hall));
    NameCommand rename(QStringLiteral("Set space name"), {id}, QStringLiteral("Atrium"), &Space::getUserName,
                       &Space::setUserName, [] { return Space::_getArrayId(); });
    ASSERT_TRUE(rename.isValid());
    rename.redo();
    EXPECT_EQ(Archive::findObject<Space>(id)->getUserName(), QStringLiteral("Atrium"));
    rename.undo();
    EXPECT_EQ(Archive::findObject<Space>(id)->getUserName(), QStringLiteral("Hall"));
    rename.redo();
    EXPECT_EQ(Archive::findObject<Space>(id)->getUserName(), QStringLiteral("Atrium"));

    // The name it already has leaves nothing to do.
    const NameCommand same(QStringLiteral("Set space name"), {id}, QStringLiteral("Atrium"), &Space::getUserName,
                           &Space::setUserName, [] { return Space::_getArrayId(); });
    EXPECT_FALSE(same.isValid());
}

TEST_F(SetProperty, MergedNumberingOfSeveralObjectsUndoesToTheFirstValues)
{
    // Fixture has two bases before the user-identified one.
    auto a = std::make_shared<Fixture>();
    a->setUserNumber(1);
    auto b = std::make_shared<Fixture>();
    b->setUserNumber(2);
    const auto first = std::uint32_t(add(a));
    const auto second = std::uint32_t(add(b));
    const auto numbers = [&] {
        return std::pair{Archive::findObject<Fixture>(first)->getUserNumber(),
                         Archive::findObject<Fixture>(second)->getUserNumber()};
    };
    const auto arrayOf = [] { return Fixture::_getArrayId(); };
    NumberCommand step1(QStringLiteral("Number"), {first, second}, 10, &Fixture::getUserNumber, &Fixture::setUserNumber,
                        arrayOf, true);
    step1.redo();
    EXPECT_EQ(numbers(), (std::pair{10u, 10u}));
    NumberCommand step2(QStringLiteral("Number"), {first, second}, 20, &Fixture::getUserNumber, &Fixture::setUserNumber,
                        arrayOf, true);
    step2.redo();
    ASSERT_TRUE(step1.mergeWith(&step2));
    step1.undo();
    EXPECT_EQ(numbers(), (std::pair{1u, 2u}));
    step1.redo();
    EXPECT_EQ(numbers(), (std::pair{20u, 20u}));

    // Another property never merges, even of the same type.
    const NameCommand rename(QStringLiteral("Name"), {first}, QStringLiteral("x"), &Space::getUserName,
                             &Space::setUserName, [] { return Space::_getArrayId(); });
    EXPECT_FALSE(step1.mergeWith(&rename));
}

} // namespace SetPropertyCommandTestFile
