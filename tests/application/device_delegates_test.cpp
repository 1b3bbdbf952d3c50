// The network view's device tiles and the home page's suggestion cards: the
// subtitle and status texts of controllers and remote devices (plurals from
// the compiled translations), the device pictures, and what the suggestion
// card paints with and without a walkthrough.

#include "appengine/app/application_translator.h"
#include "model/core/hardware.h"
#include "model/output/node_key.h"
#include "node_network/node_controller.h"
#include "style/device_item_delegate.h"
#include "style/suggestion_item_delegate.h"
#include "scheduling/scoped_default_locale.h"
#include "support/foreign_digits.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QStandardItemModel>
#include <QTranslator>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>

namespace DeviceDelegatesTestFile {

// The Unicode line separator, which breaks a line inside one text. The expected tile texts have it
// between the device's name and the detail in brackets.
constexpr QChar Separator(0x2028);

// What a test says about one device. The defaults describe an unnumbered device without a serial,
// of which none was found online.
struct Row
{
    std::uint8_t type = 0;
    QString serial;
    unsigned number = 0;
    unsigned found = 0;
    QString foundSerial;
};

class DeviceTiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The plural in "(2 devices online)" comes from the compiled translation, so the
        // translator is loaded and installed before a text is asked for.
        ASSERT_TRUE(loadApplicationTranslator(translator, QStringLiteral("en_GB")));
        QCoreApplication::installTranslator(&translator);
        // Search paths belong to the whole process. They are set here if nothing set them before,
        // and the flag makes TearDown take back no more than what this fixture added.
        if (QDir::searchPaths(QStringLiteral("lmri")).isEmpty()) {
            QDir::setSearchPaths(QStringLiteral("lmri"), {QStringLiteral(":/")});
            setPaths = true;
        }
    }
    void TearDown() override
    {
        // The translator is a member of this fixture while the application refers to it by
        // pointer, so it is taken out before the member goes.
        QCoreApplication::removeTranslator(&translator);
        if (setPaths)
            QDir::setSearchPaths(QStringLiteral("lmri"), {});
    }
    // Appends a row and returns its index. The model owns the item from appendRow on. These tests
    // add rows at the end and remove none, so an index obtained earlier keeps pointing at its own
    // row.
    QModelIndex row(const Row& r)
    {
        auto* item = new QStandardItem(QStringLiteral("name"));
        // The role numbers here must be the ones the delegate reads. If one drifted, the expected
        // texts would lack their number, count or serial.
        item->setData(QVariant::fromValue(NodeKey(NodeKey::TypeVariant(r.type), r.serial)), 260);
        item->setData(r.number, 267);
        item->setData(r.found, 263);
        item->setData(r.foundSerial, 262);
        model.appendRow(item);
        return item->index();
    }

    QTranslator translator;
    bool setPaths = false;
    QStandardItemModel model;
};

TEST_F(DeviceTiles, RemoteDevicesNameTheirNumberAndWhatWasFound)
{
    const QString qvn = Hardware::hardwareTypeName(114);
    ASSERT_FALSE(qvn.isEmpty());
    struct Case
    {
        Row row;
        QString expected;
    };
    // The first three cases differ in what was found for device 3: one device is named by its
    // serial, two are given as a count, none reads as offline. The later ones show the number left
    // out and the device's own serial in its place.
    const Case cases[] = {
        {{114, {}, 3, 1, QStringLiteral("QX-1")}, qvn + QStringLiteral(" 3") + Separator + QStringLiteral("(QX-1)")},
        {{114, {}, 3, 2, {}}, qvn + QStringLiteral(" 3") + Separator + QStringLiteral("(2 devices online)")},
        {{114, {}, 3, 0, {}}, qvn + QStringLiteral(" 3") + Separator + QStringLiteral("(Offline)")},
        // Numbered above its type's shared range: described like a controller.
        {{114, QStringLiteral("S-9"), 9, 0, {}}, qvn + Separator + QStringLiteral("(S-9, Offline)")},
        {{114, {}, 9, 1, {}}, qvn + Separator + QStringLiteral("(Unassigned)")},
        // Controllers: the serial and whether it is online.
        {{7, QStringLiteral("K-100"), 0, 0, {}},
         Hardware::hardwareTypeName(7) + Separator + QStringLiteral("(K-100, Offline)")},
        {{7, QStringLiteral("K-100"), 0, 1, {}}, Hardware::hardwareTypeName(7) + Separator + QStringLiteral("(K-100)")},
        {{7, {}, 0, 0, {}}, Hardware::hardwareTypeName(7) + Separator + QStringLiteral("(Unassigned)")},
        // The touch app: its name only.
        {{113, {}, 0, 0, {}}, Hardware::hardwareTypeName(113)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceItemDelegate::deviceText(row(c.row)), c.expected) << c.expected.toStdString();
    // The status text is the detail alone: neither the type's name, nor the number 2, nor the
    // separator is in it.
    EXPECT_EQ(DeviceItemDelegate::statusText(row({115, {}, 2, 0, {}})), QStringLiteral("Offline"));
}

// A remote device's tile writes its number, the count of devices online and
// its type's name ("Touch 5") in the locale's one script of digits.
TEST_F(DeviceTiles, ATilesNumbersAreInTheLocalesDigits)
{
    // Persian is the locale here with digits of its own, so it catches a number formatted without
    // the locale. In the others a plain conversion would look right.
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        for (const std::uint8_t type : {std::uint8_t(111), std::uint8_t(114), std::uint8_t(115)}) {
            const QString text = DeviceItemDelegate::deviceText(row({type, {}, 3, 2, {}}));
            // For type 111 the number itself is not looked for; its text is still checked for
            // foreign digits below.
            if (type != 111)
                EXPECT_TRUE(text.contains(QLocale().toString(3))) << text.toStdString();
            EXPECT_EQ(TestSupport::foreignDigits(text), "") << text.toStdString();
        }
        for (const std::uint8_t type : {std::uint8_t(113), std::uint8_t(7)}) {
            // The serial is handed over as an exception: it is an identifier and keeps its own
            // digits, whichever locale is set.
            const QString text = DeviceItemDelegate::deviceText(row({type, QStringLiteral("K-100"), 0, 1, {}}));
            EXPECT_EQ(TestSupport::foreignDigits(text, QStringLiteral("K-100")), "") << text.toStdString();
        }
    }
}

// A controller's tile says how the desktop stands with it, each state in
// words with a mark of its own, as the network model gives them.
TEST_F(DeviceTiles, AControllerTileSaysConnectedConnectingAndLostApart)
{
    const NodeController::ConnectionState states[] = {
        NodeController::ConnectionState::Connected, NodeController::ConnectionState::Connecting,
        NodeController::ConnectionState::Lost, NodeController::ConnectionState::Offline};
    const QString expected[] = {QStringLiteral("K-100, \u25CF Connected"), QStringLiteral("K-100, \u25CC Connecting\u2026"),
                                QStringLiteral("K-100, \u2715 Connection lost"), QStringLiteral("K-100, \u25CB Offline")};
    QSet<QString> marks;
    for (std::size_t i = 0; i < std::size(states); ++i) {
        const QModelIndex index = row({7, QStringLiteral("K-100"), 0, 1, {}});
        // The row says that one device was found, yet the fourth state must read as offline. The
        // connection text given under this role therefore takes precedence over the count.
        model.setData(index, NodeController::connectionText(states[i]), DeviceItemDelegate::ConnectionRole);
        EXPECT_EQ(DeviceItemDelegate::statusText(index), expected[i]);
        // The first character of the text is the mark. A set drops duplicates, so four entries at
        // the end prove four different marks.
        marks.insert(NodeController::connectionText(states[i]).left(1));
    }
    EXPECT_EQ(marks.size(), 4); // not colour alone: every state has a mark of its own
}

TEST_F(DeviceTiles, TilesCarryTheModelPictureAndTheColourBand)
{
    DeviceItemDelegate delegate;
    // Loaded before a card is decorated, because the card's icon size is expected to be the loaded
    // picture's size.
    delegate.loadImages();
    ASSERT_EQ(delegate.images().size(), 6u);
    EXPECT_TRUE(delegate.images().at(7).size.isValid());
    EXPECT_TRUE(delegate.images().at(114).size.isValid());
    const QModelIndex controller = row({7, QStringLiteral("K-1"), 0, 1, {}});
    // The row has a colour under role 264, and the card is expected to get its left band flag from
    // it.
    model.setData(controller, QColor(Qt::red), 264);
    CardStyle card;
    delegate.decorateCard(card, controller);
    EXPECT_EQ(card.iconSize, delegate.images().at(7).size);
    EXPECT_TRUE(card.flags & CardStyle::HasLeftBand);
    EXPECT_EQ(card.subtitle, DeviceItemDelegate::deviceText(controller));
    // A type without a picture keeps its card's own icon.
    CardStyle other;
    delegate.decorateCard(other, row({101, {}, 1, 0, {}}));
    EXPECT_TRUE(other.icon.isNull());
    EXPECT_EQ(delegate.preferredWidth({}, controller), 200);
}

// Paints one card over a black image it fills completely. The palette gives base, alternate base
// and text clearly different colours, so a changed fill or an added line shows when two images are
// compared.
QImage paintSuggestion(SuggestionItemDelegate& delegate, const QModelIndex& index, QStyle::State state)
{
    QImage image(300, 160, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.decorationSize = QSize(24, 24);
    option.state = state;
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::AlternateBase, Qt::gray);
    option.palette.setColor(QPalette::Text, Qt::blue);
    delegate.paint(&painter, option, index);
    return image;
}

TEST(SuggestionCards, TheLinkLineOnlyWithAWalkthrough)
{
    SuggestionItemDelegate delegate;
    delegate.retranslate();
    EXPECT_EQ(delegate.linkText(), QStringLiteral("Show me how..."));
    QStandardItemModel model;
    QPixmap off(24, 24);
    off.fill(Qt::red);
    QPixmap on(24, 24);
    on.fill(Qt::green);
    QIcon icon;
    icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    // False comes first, so row 0 is the plain card and row 1 the guided one. A null id under role
    // 263 means that there is no walkthrough.
    for (const bool walkthrough : {false, true}) {
        auto* item = new QStandardItem(icon, QStringLiteral("Add a scene"));
        item->setData(QStringLiteral("Scenes set the look of a space."), 258);
        item->setData(walkthrough ? QUuid::createUuid() : QUuid(), 263);
        model.appendRow(item);
    }
    const QModelIndex plain = model.index(0, 0);
    const QModelIndex guided = model.index(1, 0);
    EXPECT_FALSE(SuggestionItemDelegate::hasWalkthrough(plain));
    EXPECT_TRUE(SuggestionItemDelegate::hasWalkthrough(guided));
    EXPECT_EQ(delegate.sizeHint(QStyleOptionViewItem(), plain).width(), 200);
    const QStyle::State base = QStyle::State_Enabled;
    // The bottom band holds the link line: empty without a walkthrough.
    const QRect band(24, 160 - 1 - 10 - 24, 300 - 48, 24);
    // The band starts at y = 160 - 1 - 10 - 24 = 125 and is 300 - 48 = 252 pixels wide. Cropping
    // to it keeps differences elsewhere on the card out of the comparison.
    const auto bandOf = [&](const QImage& image) { return image.copy(band); };
    EXPECT_EQ(bandOf(paintSuggestion(delegate, plain, base)),
              bandOf(paintSuggestion(delegate, plain, base)).copy()); // deterministic
    EXPECT_NE(bandOf(paintSuggestion(delegate, guided, base)), bandOf(paintSuggestion(delegate, plain, base)));
    // No hover fill without a walkthrough; with one the card fills.
    EXPECT_EQ(paintSuggestion(delegate, plain, base | QStyle::State_MouseOver), paintSuggestion(delegate, plain, base));
    EXPECT_NE(paintSuggestion(delegate, guided, base | QStyle::State_MouseOver),
              paintSuggestion(delegate, guided, base));
    // A completed suggestion shows its icon's On variant.
    const QPoint iconPixel(300 - 1 - 24 - 12, 40);
    // The sampled pixel is at x = 300 - 1 - 24 - 12 = 263, inside the 24 pixel icon. Red is the
    // Off picture and green the On picture.
    EXPECT_EQ(QColor(paintSuggestion(delegate, plain, base).pixel(iconPixel)), QColor(Qt::red));
    // A 1 under role 259 marks the suggestion as completed; the same pixel then turns green.
    model.setData(plain, 1, 259);
    EXPECT_EQ(QColor(paintSuggestion(delegate, plain, base).pixel(iconPixel)), QColor(Qt::green));
}

} // namespace DeviceDelegatesTestFile
