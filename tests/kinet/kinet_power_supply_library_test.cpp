#include "kinet/kinet_power_supply_library.h"

#include "../usage_tracker/project_fixture.h"
#include "model/output/kinet_power_supply.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>

namespace KinetPowerSupplyLibraryTestFile {

const QString BuiltIn = QStringLiteral(":/kinet/power_supplies.txt");

QString nameAt(const QAbstractItemModel& model, const QModelIndex& index)
{
    return index.isValid() ? model.data(index, KinetPowerSupplyLibrary::NameRole).toString() : QString();
}

void loadText(KinetPowerSupplyLibrary& library, const QByteArray& text)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    library.load(buffer);
}

TEST(KinetPowerSupplyLibrary, BuiltInList)
{
    const KinetPowerSupplyLibrary library(BuiltIn);
    ASSERT_EQ(library.rowCount(), 26); // the comment line is no row
    EXPECT_EQ(library.builtInCount(), 26);
    EXPECT_EQ(nameAt(library, library.index(0)), "PDS-150e");
    EXPECT_EQ(nameAt(library, library.index(25)), "MPC8");

    struct Case
    {
        std::uint16_t serial;
        const char* name;
    };
    const Case cases[] = {
        {0x7005, "Accent Compact"},         {0x7000, "Accent Compact"},  {0x700F, "Accent Compact"},
        {0x70A0, "Luminous Textile Panel"}, {0x70FF, "Luminous Textile Panel"},
        {0x3100, "PDS-60ca 7.5V DMX/Ethernet"}, {0x2D00, "PDS-150e"},    {0x6F00, "Accent Powercore"},
        {0xFD5A, "Multi-Protocol Converter"},   {0x100A, "IntelliPower Interface"},
        {0x0000, ""}, {0x7100, ""}, {0x3101, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameAt(library, library.indexOfSerial(c.serial)), c.name) << std::hex << c.serial;

    const QModelIndex type = library.indexOfSerial(0x3100);
    EXPECT_EQ(library.data(type, Qt::DisplayRole).toString(), "PDS-60ca 7.5V DMX/Ethernet");
    EXPECT_EQ(library.data(type, KinetPowerSupplyLibrary::PortCountRole).toUInt(), 2u);
    EXPECT_EQ(library.data(type, KinetPowerSupplyLibrary::ProtocolVersionRole).toInt(), 2);
    EXPECT_TRUE(library.data(type, KinetPowerSupplyLibrary::ChromasicRole).toBool());
    EXPECT_FALSE(library.data(type, Qt::DecorationRole).isValid());
    EXPECT_FALSE(library.data(library.index(26), Qt::DisplayRole).isValid());

    const QModelIndex mpc = library.indexOfName("MPC8");
    EXPECT_EQ(library.data(mpc, KinetPowerSupplyLibrary::PortCountRole).toUInt(), 8u);
    EXPECT_EQ(library.data(mpc, KinetPowerSupplyLibrary::ProtocolVersionRole).toInt(), 3);
}

TEST(KinetPowerSupplyLibrary, NamesAreFoundWhateverTheirCaseAndPunctuation)
{
    const KinetPowerSupplyLibrary library(BuiltIn);
    EXPECT_EQ(KinetPowerSupplyLibrary::normaliseName("PDS-60ca 7.5V DMX/Ethernet"), "pds60ca75vdmxethernet");
    for (const char* name : {"PDS-60ca 7.5V DMX/Ethernet", "pds60ca75vdmxethernet", "PDS 60 CA 7_5 v dmx-ETHERNET"})
        EXPECT_EQ(nameAt(library, library.indexOfName(name)), "PDS-60ca 7.5V DMX/Ethernet") << name;
    EXPECT_FALSE(library.indexOfName("PDS-60ca 7.5V").isValid());
}

TEST(KinetPowerSupplyLibrary, ListLinesAndTheirFaults)
{
    KinetPowerSupplyLibrary library(QStringLiteral("/nonexistent/list.txt"));
    EXPECT_EQ(library.rowCount(), 0);
    loadText(library, "// comment\n"
                      "\n"
                      "\"Good\", 2, 1, 0, 0x1000-0x1002\n"
                      "\"Backwards\", 1, 2, 1, 0x2005-0x2001, 0x2100\n"
                      "\"Too few\", 1, 2\n"
                      "\"good\", 9, 9, 9, 0x3000\n"        // the same name: the first wins
                      "\"Bad \\q escape\", 1, 1, 0, 0x4000\n" // a malformed escape drops the line
                      "\"Trailing\\\", 1, 1, 0\n"
                      "\"Numbers\", many, 4294967296, 7, 0, zero, 0x50000x5001\n"
                      "\"Escaped \\\"quote\\\", and comma\", 3, 2, 0\n"
                      "  Plain , 1 , 1 , 0 , 0x6000  \n");
    ASSERT_EQ(library.rowCount(), 5);
    EXPECT_EQ(nameAt(library, library.indexOfSerial(0x1001)), "Good");
    EXPECT_FALSE(library.indexOfSerial(0x2003).isValid()); // the backward range adds nothing
    EXPECT_EQ(nameAt(library, library.indexOfSerial(0x2100)), "Backwards");
    EXPECT_FALSE(library.indexOfSerial(0x3000).isValid());
    EXPECT_FALSE(library.indexOfSerial(0x4000).isValid());
    const QModelIndex numbers = library.indexOfName("Numbers");
    EXPECT_EQ(library.data(numbers, KinetPowerSupplyLibrary::PortCountRole).toUInt(), 0u);
    EXPECT_EQ(library.data(numbers, KinetPowerSupplyLibrary::ProtocolVersionRole).toInt(), 0);
    EXPECT_TRUE(library.data(numbers, KinetPowerSupplyLibrary::ChromasicRole).toBool());
    EXPECT_EQ(nameAt(library, library.indexOfSerial(0x5000)), "Numbers"); // searched, not anchored
    EXPECT_EQ(nameAt(library, library.index(3)), "Escaped \"quote\", and comma");
    EXPECT_EQ(nameAt(library, library.indexOfSerial(0x6000)), "Plain");

    // A line longer than any type line is dropped whole; its tail, which
    // reads like a type line, is no row either.
    loadText(library, "\"Long\", 1, 1, 0, " + QByteArray(10000, ' ') + "\n\"After\", 1, 1, 0, 0x7001\n");
    ASSERT_EQ(library.rowCount(), 1);
    EXPECT_EQ(nameAt(library, library.indexOfSerial(0x7001)), "After");
    loadText(library, "\"Long\", 1, 1, 0, " + QByteArray(10000, ' ') + "\"Tail\", 1, 1, 0, 0x7000\n"
                      "\"After\", 1, 1, 0, 0x7001\n");
    ASSERT_EQ(library.rowCount(), 1);
    EXPECT_FALSE(library.indexOfSerial(0x7000).isValid());
    EXPECT_EQ(nameAt(library, library.indexOfSerial(0x7001)), "After");

    library.clear();
    EXPECT_EQ(library.rowCount(), 0);
    EXPECT_EQ(library.builtInCount(), 0);
    EXPECT_FALSE(library.indexOfName("Good").isValid());
}

TEST(KinetPowerSupplyLibrary, SortProxyComparesNumbersByValue)
{
    KinetPowerSupplyLibrary library(BuiltIn);
    KinetPowerSupplyLibrarySortProxy proxy(nullptr);
    proxy.setSourceModel(&library);
    int at75 = -1, at12 = -1;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const QString name = proxy.index(row, 0).data().toString();
        if (name == "PDS-60ca 7.5V DMX/Ethernet")
            at75 = row;
        if (name == "PDS-60ca 12V DMX/Ethernet")
            at12 = row;
    }
    ASSERT_GE(at75, 0);
    ASSERT_GE(at12, 0);
    EXPECT_LT(at75, at12);
}

class KinetLibraryProject : public UsageTrackerTest::ProjectTest
{
protected:
    static std::shared_ptr<KinetPowerSupply> supply(const QString& typeName, std::uint32_t ports)
    {
        auto object = std::make_shared<KinetPowerSupply>();
        object->setTypeName(typeName);
        object->setPortCount(ports);
        object->setProtocolVersion(2);
        return object;
    }
};

TEST_F(KinetLibraryProject, ProjectTypesFollowTheBuiltInRowsWhileItIsOpen)
{
    add(1, supply("Data Enabler Pro", 1));
    add(2, supply("Custom Strip Driver", 6));
    add(3, supply("custom strip-driver", 6)); // the same name, normalised
    KinetPowerSupplyLibrary library(BuiltIn);
    QSignalSpy inserted(&library, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&library, &QAbstractItemModel::rowsRemoved);

    library.addProjectTypes();
    ASSERT_EQ(library.rowCount(), 27);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(nameAt(library, library.index(26)), "Custom Strip Driver");
    EXPECT_EQ(library.data(library.index(26), KinetPowerSupplyLibrary::PortCountRole).toUInt(), 6u);
    EXPECT_EQ(library.indexOfName("CUSTOM STRIP DRIVER").row(), 26);
    for (std::uint32_t id = 0; id <= 0xFFFF; ++id)
        ASSERT_NE(library.indexOfSerial(static_cast<std::uint16_t>(id)).row(), 26);

    library.removeProjectTypes();
    EXPECT_EQ(library.rowCount(), 26);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(library.indexOfName("Custom Strip Driver").isValid());
    EXPECT_TRUE(library.indexOfName("Data Enabler Pro").isValid());
    library.removeProjectTypes(); // nothing beyond the built-in rows
    EXPECT_EQ(removed.count(), 1);
}

} // namespace KinetPowerSupplyLibraryTestFile
