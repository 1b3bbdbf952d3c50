// The property views of remote devices and media clips, and the shared
// number box and vertical label: the device-number box's choice and steps
// over taken numbers, the remote-device panel's status sentences, number
// spaces and refused numbers, and the media view's name, metadata texts and
// disclosure, each over a model answering from a table.

#include "application/activated_project.h"
#include "pellin_widgets/property/abstract_property_model.h"
#include "cloud/cloud_device_status.h"
#include "pellin_core/software_version.h"
#include "property_models/controller_property_model.h"
#include "property_models/remote_device_property_model.h"
#include "style/device_number_spin_box.h"
#include "style/information_popup_button.h"
#include "style/vertical_label.h"
#include "style/vesko_progressive_disclosure_button.h"
#include "widgets/controller_property_widget.h"
#include "widgets/device_name_property_widget.h"
#include "widgets/device_property_widget.h"
#include "widgets/jdz_property_widget.h"
#include "widgets/media_clip_property_widget.h"
#include "widgets/properties_container_widget.h"
#include "widgets/remote_device_number_spin_box.h"
#include "widgets/remote_device_property_widget.h"
#include "widgets/station_property_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace DevicePropertyViewsTestFile {

// A number box over a table of taken (type, number) pairs.
class TableNumberBox : public DeviceNumberSpinBox
{
public:
    explicit TableNumberBox(unsigned maximum) : DeviceNumberSpinBox(maximum) {}
    bool isNumberUsed(const NodeKey::TypeVariant& type, unsigned number) const override
    {
        // The index test comes first because std::get<0> throws std::bad_variant_access on another
        // alternative. A type held in any other alternative therefore counts as never taken,
        // whatever its number.
        return type.index() == 0 && taken.count({std::get<0>(type), number}) > 0;
    }
    // Pairs of (type, number). A test that changes this after setType or setTypes affects later
    // steps, since isNumberUsed reads it afresh on every call.
    std::set<std::pair<std::uint8_t, unsigned>> taken;
};

// The pool is 1 to 4 with 1 and 2 taken for type 114, so setting the type picks 3, the lowest free
// number. The steps then move between 3 and 4, the two free numbers left.
TEST(DeviceNumberSpinBox, ChoosesTheFirstFreeNumberAndStepsOverTakenOnes)
{
    struct Step
    {
        int from;
        int steps;
        int to;
        bool finished;
    };
    TableNumberBox box(4);
    box.taken = {{114, 1}, {114, 2}};
    // in_place_index<0> picks the alternative by position, the same one that isNumberUsed looks
    // at. The assert stops the test if no number was found, because the steps below start from a
    // usable box.
    ASSERT_TRUE(box.setType(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(114))));
    EXPECT_EQ(box.value(), 3);
    EXPECT_TRUE(box.isEnabled());
    // Stepping up from 3 reaches 4 and finishes the edit. Up from 4 meets the maximum, and down
    // from 3 finds 2 and 1 taken, so both stay put and emit nothing. Down from 4 reaches 3.
    const std::vector<Step> steps{{3, 1, 4, true}, {4, 1, 4, false}, {3, -1, 3, false}, {4, -1, 3, true}};
    for (const Step& step : steps) {
        // The start value is set before the signal is connected, so the count covers stepBy alone.
        box.setValue(step.from);
        int finished = 0;
        const auto connection = QObject::connect(&box, &QSpinBox::editingFinished, [&] { ++finished; });
        box.stepBy(step.steps);
        // The lambda holds a reference to the counter of this pass, so the connection must end
        // before that counter goes out of scope. Left in place, it would also run during the next
        // pass.
        QObject::disconnect(connection);
        EXPECT_EQ(box.value(), step.to) << step.from << " by " << step.steps;
        EXPECT_EQ(finished, step.finished ? 1 : 0) << step.from << " by " << step.steps;
    }
}

// A box may stand for several types that share one pool: a number is free only if none of those
// types uses it. When there is no free number, or no type at all, the setter returns false and the
// box is disabled.
TEST(DeviceNumberSpinBox, SharedTypesFullPoolsAndUnsetTypesDisableTheBox)
{
    struct Case
    {
        // An empty list stands for a selection without a type. The found field below is both the
        // expected return value and the expected enabled state.
        std::vector<std::uint8_t> types;
        std::set<std::pair<std::uint8_t, unsigned>> taken;
        bool found;
        int value;
    };
    // With 111, 112 and 113 together, 1 is taken by 111 and 2 by 113, so 3 is chosen. With 112
    // alone the same table blocks nothing and 1 is chosen. Type 114 has all four numbers of the
    // pool taken, and the last row has no type, so both fail.
    const std::vector<Case> cases{
        {{111, 112, 113}, {{111, 1}, {113, 2}}, true, 3},
        {{112}, {{111, 1}, {113, 2}}, true, 1},
        {{114}, {{114, 1}, {114, 2}, {114, 3}, {114, 4}}, false, 1},
        {{}, {}, false, 1},
    };
    for (const Case& c : cases) {
        TableNumberBox box(4);
        box.taken = c.taken;
        EXPECT_EQ(box.setTypes(c.types), c.found) << c.types.size();
        EXPECT_EQ(box.value(), c.value) << c.types.size();
        EXPECT_EQ(box.isEnabled(), c.found) << c.types.size();
        // The value still reads 1 when nothing was found, so the blank text is what keeps the box
        // from showing 1 as if it were the device's number.
        if (!c.found) {
            EXPECT_TRUE(box.text().isEmpty()) << c.types.size();
        }
    }
    // NoHardwareType is refused even though the taken table is empty, so the refusal comes from
    // the type and not from a full pool.
    TableNumberBox unset(4);
    EXPECT_FALSE(unset.setType(NodeKey::TypeVariant(std::in_place_index<0>, NodeKey::NoHardwareType)));
    EXPECT_FALSE(unset.isEnabled());
    // A touch panel's box skips numbers of the other two panel types.
    TableNumberBox panels(10);
    // One step up from 1 passes 2, taken by type 111, and 3, taken by type 113, and ends at 4.
    panels.taken = {{111, 2}, {113, 3}};
    panels.setTypes({111, 112, 113});
    panels.setValue(1);
    panels.stepBy(1);
    EXPECT_EQ(panels.value(), 4);
}

// A plain QLabel with the same text serves as the reference, so the hints are compared with
// swapped width and height and no font measure is written into the test. The drawing itself is
// judged by where dark pixels fall.
TEST(VerticalLabel, TurnsItsHintsAndReadsTopToBottom)
{
    VerticalLabel label;
    label.setText(QStringLiteral("Level"));
    QLabel plain;
    plain.setText(QStringLiteral("Level"));
    EXPECT_EQ(label.sizeHint(), plain.sizeHint().transposed());
    EXPECT_EQ(label.minimumSizeHint(), plain.minimumSizeHint().transposed());
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.resize(20, 60);
    QImage picture(label.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels. The white fill is the background that the search for dark
    // pixels relies on.
    picture.fill(Qt::white);
    QPalette palette = label.palette();
    // Black text is set explicitly so that the threshold of 128 below works under a light or a
    // dark style.
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    // DrawChildren without DrawWindowBackground leaves the white fill in place; the palette's
    // window colour would otherwise be painted over it.
    label.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // The ink lies in a column taller than wide, starting at the top.
    QRect ink;
    // Builds the bounding box of all pixels darker than mid grey. Uniting with the initial null
    // rectangle yields the other rectangle, so the first dark pixel starts the box.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    // An empty rectangle would make the position checks below meaningless, so the test stops here
    // if nothing was drawn.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_LT(ink.top(), 10);
    // Tops of the letters towards the right edge: the capital's stem ("L")
    // is at the right of the first letter's cell.
    EXPECT_GT(ink.right(), picture.width() / 2);
}

// A property model answering from tables; setValue stores unless refused.
class TableModel : public AbstractPropertyModel
{
public:
    // An id without an entry gives an invalid QVariant, which is how a test says that a property
    // has no value.
    QVariant value(unsigned id) const override
    {
        const auto found = values.find(id);
        return found == values.end() ? QVariant() : found->second;
    }
    // Ids without an entry are enabled and visible, so a test lists just the exceptions. Erasing
    // an entry, or clearing the table, brings a property back to that default.
    Flags flags(unsigned id) const override
    {
        const auto found = flagTable.find(id);
        return found == flagTable.end() ? Flags(Enabled | Visible) : found->second;
    }
    bool setValue(unsigned id, const QVariant& value) override
    {
        // The attempt is logged before the refusal is checked, so writes shows what a view tried
        // to store even when values stays unchanged.
        writes.emplace_back(id, value);
        // A refused write sends no notification. A view that shows the typed value has to go back
        // to the stored one by itself.
        if (refuses)
            return false;
        values[id] = value;
        // The notification follows the store, so a view that reads the property again in response
        // gets the new value.
        notifyValueChanged(id);
        return true;
    }
    QAction* action(int index) const override
    {
        const auto found = actions.find(index);
        return found == actions.end() ? nullptr : found->second;
    }
    std::vector<unsigned> propertyIds() const override
    {
        // Ids come from the value table in ascending order, as std::map keeps its keys sorted. An
        // id that has flags but no value is not listed.
        std::vector<unsigned> ids;
        for (const auto& [id, value] : values)
            ids.push_back(id);
        return ids;
    }
    // Tests write to this table directly, which notifies nobody. They must call notifyValueChanged
    // afterwards, or set the model again, before a view can be expected to follow.
    std::map<unsigned, QVariant> values;
    std::map<unsigned, Flags> flagTable;
    // The pointers are not owned. Whoever fills the table keeps the actions alive for as long as a
    // view may ask for them.
    std::map<int, QAction*> actions;
    std::vector<std::pair<unsigned, QVariant>> writes;
    bool refuses = false;
};

using Rd = RemoteDevicePropertyModel;

// The sentence is worked out from the model alone: statusText is called on the class, so no panel
// is built. The cases cover no match, several devices, and one device with a serial number.
TEST(RemoteDeviceStatus, SentencesFollowTheUnitAndTheSelection)
{
    struct Case
    {
        unsigned count, type, number;
        QVariant serial;
        unsigned matching;
        bool online, addressed;
        const char* text;
    };
    // The first two rows differ only in the device number, 3 against 7, and get different
    // sentences. With two devices the match count is quoted. With a serial number the sentence
    // names it and depends first on being online, then on being addressed correctly.
    const std::vector<Case> cases{
        {1, 115, 3, QString(), 0, false, false, "No matching QVN M4s online."},
        {1, 115, 7, QString(), 0, false, false, "No QVN M4 is assigned to the device."},
        {2, 114, 1, QVariant(), 2, true, true, "2 matching QVN W4s online."},
        {1, 114, 1, QStringLiteral("A1"), 1, true, true, "QVN W4 (A1) is online."},
        {1, 114, 1, QStringLiteral("A1"), 1, true, false, "QVN W4 (A1) is online but is not addressed correctly."},
        {1, 114, 1, QStringLiteral("A1"), 0, false, false, "QVN W4 (A1) is offline."},
    };
    for (const Case& c : cases) {
        TableModel model;
        model.values = {{Rd::DeviceCount, c.count},   {Rd::HardwareType, c.type}, {Rd::DeviceNumber, c.number},
                        {Rd::SerialNumber, c.serial}, {Rd::MatchCount, c.matching}, {Rd::Known, c.online},
                        {Rd::AddressedCorrectly, c.addressed}};
        EXPECT_EQ(RemoteDevicePropertyWidget::statusText(model), QString::fromLatin1(c.text)) << c.text;
    }
}

class RemoteDevicePanel : public AppTest::ActivatedProject
{
protected:
    // A member of the fixture outlives the pages, which are locals of the test bodies, so no page
    // is left with a destroyed model.
    TableModel model;
};

// First checks which types the number box searches for a given device type, then what happens to a
// number that the model refuses. A number typed in the box reaches the model on Return, and the
// shown value must end up equal to the stored one.
TEST_F(RemoteDevicePanel, TouchPanelsShareOneNumberSpaceAndARefusedNumberIsPutBack)
{
    struct Case
    {
        unsigned type;
        std::vector<unsigned> types;
    };
    // Types 111 and 112 both lead to the full group of 111, 112 and 113, whichever member is
    // selected. Types 114 and 115 have number spaces of their own.
    for (const Case& c : {Case{112, {111, 112, 113}}, Case{111, {111, 112, 113}}, Case{114, {114}}, Case{115, {115}}}) {
        // Declared before the page, so that the page is destroyed first and never refers to a dead
        // model.
        TableModel table;
        table.values = {{Rd::DeviceCount, 1u}, {Rd::HardwareType, c.type}, {Rd::DeviceNumber, 5u}};
        RemoteDevicePropertyWidget page;
        page.setModel(&table);
        std::vector<unsigned> types;
        for (const NodeKey::TypeVariant& type : page.numberBox()->types())
            types.push_back(std::get<0>(type));
        EXPECT_EQ(types, c.types) << c.type;
        EXPECT_EQ(page.number()->value(), 5) << c.type;
        EXPECT_TRUE(page.number()->isEnabled()) << c.type;
    }

    model.values = {{Rd::DeviceCount, 1u}, {Rd::HardwareType, 114u}, {Rd::DeviceNumber, 3u}};
    // From here setValue logs the write and returns false: the table keeps 3 while writes receives
    // 7.
    model.refuses = true;
    RemoteDevicePropertyWidget page;
    page.setModel(&model);
    page.show();
    // Key events and focus need a window that is really on screen, so the test waits for it before
    // typing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.number()->setFocus();
    // Selecting the old text makes the typed 7 replace the 3 and not join it as a second digit.
    page.number()->selectAll();
    QTest::keyClicks(page.number(), QStringLiteral("7"));
    QTest::keyClick(page.number(), Qt::Key_Return);
    ASSERT_EQ(model.writes.size(), 1u);
    EXPECT_EQ(model.writes[0].second.toUInt(), 7u);
    EXPECT_EQ(page.number()->value(), 3) << "the refused number is put back";

    // Several devices: the model clears the enabled flag and the box follows.
    model.values[Rd::DeviceCount] = 2u;
    // Replaces the default flags with Visible alone, which drops Enabled. The new count was stored
    // without a notification, so the flags notification is the one signal the page gets.
    model.flagTable[Rd::DeviceNumber] = AbstractPropertyModel::Visible;
    model.notifyFlagsChanged(Rd::DeviceNumber);
    EXPECT_FALSE(page.number()->isEnabled());
}

// The same label has to change both its sentence and its colour when a single property changes.
TEST_F(RemoteDevicePanel, TheStatusIsDrawnNegativeUnlessTheUnitIsOnlineAndAddressed)
{
    model.values = {{Rd::DeviceCount, 1u},
                    {Rd::HardwareType, 114u},
                    {Rd::DeviceNumber, 1u},
                    {Rd::SerialNumber, QStringLiteral("A1")},
                    {Rd::Known, true},
                    {Rd::AddressedCorrectly, false}};
    RemoteDevicePropertyWidget page;
    page.setModel(&model);
    EXPECT_EQ(page.status()->text(), QStringLiteral("QVN W4 (A1) is online but is not addressed correctly."));
    // A palette's resolve mask is non-zero once a colour has been set on it explicitly. Testing
    // the mask shows that the label has a colour of its own without fixing which one.
    EXPECT_TRUE(page.status()->palette().resolveMask() != 0);
    model.values[Rd::AddressedCorrectly] = true;
    model.notifyValueChanged(Rd::AddressedCorrectly);
    EXPECT_EQ(page.status()->text(), QStringLiteral("QVN W4 (A1) is online."));
    // A mask of 0 means that the colour was taken back, so the label inherits its palette again
    // and follows a change of style.
    EXPECT_EQ(page.status()->palette().resolveMask(), 0u);
}

// These are the ids under which the media view asks its model for values, so the numbers must stay
// in step with the view. The unsigned base lets the enumerators serve directly as keys of the
// model's tables.
enum MediaId : unsigned { Name = 0, Format = 1, Resolution = 2, Duration = 3, FrameRate = 4, Bitrate = 5 };

TEST(MediaClipView, ShowsTheNameMetadataTextsAndHidesTheMetadataTogether)
{
    TableModel model;
    model.values = {{Name, QStringLiteral("clip.mp4")},
                    {Format, QStringLiteral("mpeg4")},
                    {Resolution, QStringLiteral("64x48")},
                    {Duration, QVariant::fromValue(std::chrono::milliseconds(65000))},
                    {FrameRate, 29.97},
                    {Bitrate, 2500.0}};
    // With the Placeholder flag the value appears as grey placeholder text and the field itself
    // stays empty, as the two checks on the name show.
    model.flagTable[Name] = AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible
                                                         | AbstractPropertyModel::Placeholder);
    MediaClipPropertyWidget view;
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* name = view.findChild<QLineEdit*>(QStringLiteral("mediaClipName"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->placeholderText(), QStringLiteral("clip.mp4"));
    // Labels are looked up by object name, so renaming one in the view means changing it here too.
    const auto label = [&](const char* objectName) {
        return view.findChild<QLabel*>(QString::fromLatin1(objectName));
    };
    EXPECT_EQ(label("mediaClipDuration")->text(), QStringLiteral("00:01:05"));
    EXPECT_EQ(label("mediaClipFrameRate")->text(), QStringLiteral("29.97 fps"));
    EXPECT_EQ(label("mediaClipBitrate")->text(), QStringLiteral("2.50 Mbps"));
    struct DurationCase
    {
        long long milliseconds;
        const char* text;
    };
    // 3725400 ms is 3725 s, that is 3600 + 120 + 5, hence 01:02:05; the remaining 400 ms are not
    // shown. Zero still gives all three fields.
    for (const DurationCase& c : {DurationCase{3725400, "01:02:05"}, DurationCase{65000, "00:01:05"}, DurationCase{0, "00:00:00"}})
        EXPECT_EQ(MediaClipPropertyWidget::durationText(std::chrono::milliseconds(c.milliseconds)),
                  QString::fromLatin1(c.text));

    // Typing writes nothing; Return writes the name once.
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Opening"));
    EXPECT_TRUE(model.writes.empty());
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(model.writes.size(), 1u);
    EXPECT_EQ(model.writes[0].second.toString(), QStringLiteral("Opening"));

    // The name is left out of this list because it must stay visible when the metadata is folded
    // away.
    const std::vector<const char*> metadata{"mediaClipFormat", "mediaClipResolution", "mediaClipDuration",
                                            "mediaClipFrameRate", "mediaClipBitrate"};
    for (const char* field : metadata)
        EXPECT_TRUE(label(field)->isVisible()) << field << " starts shown";
    // isVisible is true only when the widget and all its parents are shown, so the checks hold
    // whether the view hides the labels themselves or a widget around them.
    QTest::mouseClick(view.disclosure(), Qt::LeftButton);
    for (const char* field : metadata)
        EXPECT_FALSE(label(field)->isVisible()) << field;
    EXPECT_TRUE(name->isVisible());
    QTest::mouseClick(view.disclosure(), Qt::LeftButton);
    for (const char* field : metadata)
        EXPECT_TRUE(label(field)->isVisible()) << field;
}

} // namespace DevicePropertyViewsTestFile

namespace ControllerViewTestFile {

using M = ControllerPropertyModel;
using DevicePropertyViewsTestFile::TableModel;

// The same flags that TableModel gives by default, spelled out for tables that name a property
// explicitly.
constexpr auto Shown = AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible);

// The same view goes through several model states, and the visible sections, sentences and colours
// are checked after each one. It starts with an empty model, in which no serial number means that
// no unit is assigned.
TEST(ControllerView, StatusFirmwareAndRemoteSiteSentencesFollowTheModel)
{
    TableModel model;
    ControllerPropertyWidget view(nullptr);
    view.setProductName(QStringLiteral("Kivorra Control"));
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.statusLabel()->text(), QStringLiteral("No Kivorra Control is assigned to the project."));
    EXPECT_NE(view.statusLabel()->palette().resolveMask(), 0u) << "drawn in the Negative colour";
    EXPECT_FALSE(view.firmwareSection()->isVisible());

    struct FirmwareCase
    {
        SoftwareVersion version;
        bool direct;
        bool shown;
    };
    // The section needs a direct connection and a version other than 2.1.1. The beta of 2.1.1
    // counts as different although its numbers are equal, and 2.0.9 stays hidden because that unit
    // is not directly connected.
    const std::vector<FirmwareCase> cases{
        {SoftwareVersion(2, 1, 1), true, false},
        {SoftwareVersion(2, 1, 0), true, true},
        {SoftwareVersion(2, 1, 1, SoftwareVersion::Beta), true, true},
        {SoftwareVersion(2, 0, 9), false, false},
    };
    for (const FirmwareCase& c : cases) {
        model.values = {{M::DeviceName, QStringLiteral("Kivorra Control (K1)")},
                        {M::SerialNumber, QStringLiteral("K1")},
                        {M::Online, true},
                        {M::DirectlyConnected, c.direct},
                        {M::FirmwareVersion, QVariant::fromValue(c.version)}};
        // The table was replaced without a notification, so the view is made to read everything
        // again. Detaching first turns the second call into a real change of model.
        view.setModel(nullptr);
        view.setModel(&model);
        EXPECT_EQ(view.statusLabel()->text(), QStringLiteral("Kivorra Control (K1) is online."));
        EXPECT_EQ(view.statusLabel()->palette().resolveMask(), 0u);
        EXPECT_EQ(view.firmwareSection()->isVisible(), c.shown) << c.version.toString(true).toStdString();
        if (c.shown) {
            EXPECT_EQ(view.firmwareLabel()->text(),
                      QStringLiteral("Kivorra Control is running a different firmware version (%1)")
                          .arg(c.version.toString(true)));
        }
    }

    // "Upload project..." is offered unless the unit runs this project.
    QAction upload(QStringLiteral("Upload project..."));
    model.actions[M::UploadProjectAction] = &upload;
    // The states are cast to int so that all pairs in the list have one type. They also reach the
    // model as plain ints.
    for (const auto& [state, offered] : {std::pair{int(M::SameVersion), false}, std::pair{int(M::OlderVersion), true},
                                         std::pair{int(M::NoProject), true}}) {
        model.values = {{M::SerialNumber, QStringLiteral("K1")}, {M::Online, true}, {M::RunningProjectState, state}};
        model.flagTable = {{M::RunningProjectState, Shown}};
        view.setModel(nullptr);
        view.setModel(&model);
        EXPECT_TRUE(view.projectSection()->isVisible()) << state;
        EXPECT_EQ(view.uploadProjectButton()->isVisible(), offered) << state;
        EXPECT_EQ(view.projectLabel()->palette().resolveMask() != 0, state != M::SameVersion) << state;
    }
    // The table holds a bare pointer to the local upload action. Clearing it means the site cases
    // below are bound without one.
    model.actions.clear();

    // Linked to a site: this project's, another one, or a site at all.
    struct SiteCase
    {
        bool inThisSite;
        bool projectHasSite;
        const char* text;
    };
    // The site name Hall is supplied in every case but may appear only when the unit is in this
    // project's site.
    for (const SiteCase& c : {SiteCase{true, true, "Kivorra Control is connected to Hall."},
                              SiteCase{false, true, "Kivorra Control is connected to a different Site."},
                              SiteCase{false, false, "Kivorra Control is connected to a Remote Site."}}) {
        model.values = {{M::SerialNumber, QStringLiteral("K1")},
                        {M::Online, true},
                        {M::CloudStatus, QVariant::fromValue(Cloud::DeviceStatus(Cloud::CloudDevice))},
                        {M::InRemoteSite, c.inThisSite},
                        {M::RemoteSiteName, QStringLiteral("Hall")}};
        // The flags of InRemoteSite carry a second fact: without Enabled, the project has no site
        // to compare with. That leads to the general sentence, although the value is false in both
        // of the last two cases.
        model.flagTable = {{M::CloudStatus, Shown},
                           {M::InRemoteSite, c.projectHasSite ? Shown : AbstractPropertyModel::Flags(AbstractPropertyModel::Visible)}};
        view.setModel(nullptr);
        view.setModel(&model);
        EXPECT_TRUE(view.remoteSiteSection()->isVisible()) << c.text;
        EXPECT_EQ(view.remoteSiteLabel()->text(), QString::fromLatin1(c.text));
    }
}

// The model's actions by id, owned by the test.
struct ActionTable
{
    // Fills ids 0 to count - 1, so count must be one more than the highest id the view asks for.
    // The model receives bare pointers. Declare the table before the views, so that they are
    // destroyed while the actions still exist.
    explicit ActionTable(TableModel& model, int count)
    {
        for (int id = 0; id < count; ++id) {
            actions.push_back(std::make_unique<QAction>(QStringLiteral("action %1").arg(id)));
            model.actions[id] = actions.back().get();
        }
    }
    QAction* operator[](int id) const { return actions[std::size_t(id)].get(); }
    // Each action is allocated separately, so the pointers already given to the model stay valid
    // while the vector grows.
    std::vector<std::unique_ptr<QAction>> actions;
};

// The tool bar's actions in order, the spacer as null.
std::vector<QAction*> toolBarActions(const PropertiesContainerWidget& container)
{
    std::vector<QAction*> found;
    // QToolBar wraps an added widget in a QWidgetAction, which is how the spacer is told from the
    // real actions. Null marks its place in the result.
    for (QAction* action : container.toolBar()->actions())
        found.push_back(qobject_cast<QWidgetAction*>(action) ? nullptr : action);
    return found;
}

TEST(ControllerView, TheDetailsGridFollowsTheModelsRowsAndTheActionsHaveTheirPlaces)
{
    TableModel model;
    // One more than the last id used, so that ConfigureInputsAction has an action too. The table
    // comes before the window and is therefore destroyed after it.
    const ActionTable actions(model, M::ConfigureInputsAction + 1);
    model.values = {{M::SerialNumber, QStringLiteral("K1")},
                    {M::Online, true},
                    {M::DirectlyConnected, true},
                    {M::ChannelCapacity, 1024u},
                    {M::FirmwareVersion, QVariant::fromValue(SoftwareVersion(2, 1, 0))},
                    {M::IpAddress, QStringLiteral("10.0.0.7")}};
    QWidget window;
    auto* view = new ControllerPropertyWidget(&model);
    // The container is a local with a parent. Being declared after the window, it is destroyed
    // first and leaves the window's children, so the window does not delete it a second time.
    PropertiesContainerWidget container(view, true, &window);
    container.resize(400, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Primary 1 to 6 at the left; secondary 7, 9 and 11, the first at the right-hand end.
    EXPECT_EQ(toolBarActions(container), (std::vector<QAction*>{actions[1], actions[2], actions[3], actions[4],
                                                                 actions[5], actions[6], nullptr, actions[11],
                                                                 actions[9], actions[7]}));
    // The sections' buttons and the inputs button carry their actions.
    const std::pair<QToolButton*, int> buttons[] = {
        {view->changeControllerButton(), M::ChangeControllerAction}, {view->addToRemoteSiteButton(), M::AddToRemoteSiteAction},
        {view->reloadFirmwareButton(), M::ReloadFirmwareAction},     {view->uploadProjectButton(), M::UploadProjectAction},
        {view->downloadOverridesButton(), M::DownloadAndApplyAction}, {view->inputsButton(), M::ConfigureInputsAction}};
    for (const auto& [button, id] : buttons)
        EXPECT_EQ(button->defaultAction(), actions[id]) << id;
    EXPECT_TRUE(view->inputsButton()->isVisible());
    QSignalSpy inputs(actions[M::ConfigureInputsAction], &QAction::triggered);
    QTest::mouseClick(view->inputsButton(), Qt::LeftButton);
    EXPECT_EQ(inputs.size(), 1);

    // Every row shown: capacity, firmware and address with their captions.
    struct Row
    {
        unsigned id;
        const char* caption;
        const char* value;
    };
    for (const Row& row : {Row{M::ChannelCapacity, "Capacity", "1024"}, Row{M::FirmwareVersion, "Firmware", "2.1.0"},
                           Row{M::IpAddress, "IP address", "10.0.0.7"}}) {
        EXPECT_EQ(view->caption(row.id)->text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(view->field(row.id)->text(), QString::fromLatin1(row.value));
        EXPECT_TRUE(view->field(row.id)->isVisible()) << row.caption;
        // The mask removes the vertical part of the alignment, so that just the horizontal part is
        // compared.
        EXPECT_EQ(view->caption(row.id)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    EXPECT_TRUE(view->detailsSection()->isVisible());
    EXPECT_TRUE(view->firmwareSection()->isVisible()) << "2.1.0 on the local network";
    // A unit that reports no capacity is not said to hold none.
    model.values[M::ChannelCapacity] = 0u;
    model.notifyValueChanged(M::ChannelCapacity);
    EXPECT_EQ(view->field(M::ChannelCapacity)->text(), QStringLiteral("Not reported"));

    // The model hides the rows one by one: the grid goes with the last.
    for (unsigned id : {unsigned(M::FirmwareVersion), unsigned(M::IpAddress), unsigned(M::ChannelCapacity)}) {
        EXPECT_TRUE(view->detailsSection()->isVisible()) << id;
        model.flagTable[id] = AbstractPropertyModel::Enabled;
        model.notifyFlagsChanged(id);
        EXPECT_FALSE(view->field(id)->isVisible()) << id;
        EXPECT_FALSE(view->caption(id)->isVisible()) << id;
    }
    EXPECT_FALSE(view->detailsSection()->isVisible());
    // Without an entry the property falls back to enabled and visible, so a single returning row
    // is enough to bring the grid back.
    model.flagTable.erase(M::IpAddress);
    model.notifyFlagsChanged(M::IpAddress);
    EXPECT_TRUE(view->detailsSection()->isVisible());

    // Going offline: no firmware, its value and section cleared.
    model.values[M::FirmwareVersion] = QVariant();
    model.notifyValueChanged(M::FirmwareVersion);
    EXPECT_TRUE(view->field(M::FirmwareVersion)->text().isEmpty());
    EXPECT_FALSE(view->firmwareSection()->isVisible());

    // Overrides: shown while the unit holds some for this project.
    for (bool held : {true, false}) {
        model.values[M::HoldsOverrides] = held;
        model.notifyValueChanged(M::HoldsOverrides);
        EXPECT_EQ(view->overridesSection()->isVisible(), held);
    }
    // The section is hidden after the last pass, yet the label keeps its sentence.
    EXPECT_EQ(view->overridesLabel()->text(),
              QStringLiteral("Kivorra Control has overrides that can be applied to this project."));

    // Destroying the view leaves the model's actions alive.
    delete view;
    EXPECT_EQ(actions[M::BeaconAction]->text(), QStringLiteral("action 1"));
}

// Each version is tried first without and then with a direct connection. Without one the section
// stays hidden even for versions that differ.
TEST(ControllerView, AUnitReachedOnlyThroughTheRemoteSiteNeverOffersAFirmwareReload)
{
    TableModel model;
    ControllerPropertyWidget view(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const SoftwareVersion& version : {SoftwareVersion(2, 1, 1), SoftwareVersion(1, 9, 0),
                                           SoftwareVersion(2, 1, 1, SoftwareVersion::ReleaseCandidate)}) {
        model.values = {{M::SerialNumber, QStringLiteral("K1")},
                        {M::Online, true},
                        {M::DirectlyConnected, false},
                        {M::FirmwareVersion, QVariant::fromValue(version)}};
        view.setModel(nullptr);
        view.setModel(&model);
        EXPECT_FALSE(view.firmwareSection()->isVisible()) << version.toString(true).toStdString();
        // Reached directly later: the same version decides at once.
        model.values[M::DirectlyConnected] = true;
        // Only the connection is announced. The view must combine it with the version it already
        // has, since no change of firmware is sent.
        model.notifyValueChanged(M::DirectlyConnected);
        // The expected result comes from the view's own rule for matching versions, so this loop
        // tests the connection and leaves the rule itself to the table of firmware cases in the
        // first test.
        EXPECT_EQ(view.firmwareSection()->isVisible(), !ControllerPropertyWidget::isMatchingFirmware(version))
            << version.toString(true).toStdString();
    }
}

class ControllerInProgram : public AppTest::ActivatedProject
{
protected:
    // The other fixtures here keep the base's answer; the tests of this one ask for the window.
    bool showsWindow() const override { return true; }
};

// Uses the engine's own model in place of a table, to show that a project without a unit leads to
// the same sentence and hidden sections as an empty TableModel.
TEST_F(ControllerInProgram, AUnitRunningThisProjectHidesUploadProject)
{
    // The real model: no unit assigned, nothing about a project.
    ControllerPropertyWidget view(nullptr);
    view.setProductName(QStringLiteral("Kivorra Control"));
    view.setModel(&engine->controllerPropertyModel());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.statusLabel()->text(), QStringLiteral("No Kivorra Control is assigned to the project."));
    EXPECT_NE(view.statusLabel()->palette().resolveMask(), 0u) << "drawn in the Negative colour";
    EXPECT_FALSE(view.detailsSection()->isVisible()) << "no capacity, firmware or address of a unit";
    EXPECT_FALSE(view.projectSection()->isVisible());
    EXPECT_FALSE(view.uploadProjectButton()->isVisible());
    // Without this check a missing action on both sides would compare equal below. The button has
    // to carry its action even while it is hidden.
    ASSERT_NE(view.uploadProjectButton()->defaultAction(), nullptr);
    EXPECT_EQ(view.uploadProjectButton()->defaultAction(),
              engine->controllerPropertyModel().action(M::UploadProjectAction));
}

// In the program, Return and keypad Enter press a focused tool button of a
// panel as Space does (Change controller was pressed by Space only); held,
// Return presses it once; with a modifier it presses nothing.
TEST_F(ControllerInProgram, ReturnOrEnterOnAFocusedSectionButtonPressesItAsSpaceDoes)
{
    TableModel model;
    const ActionTable actions(model, M::ConfigureInputsAction + 1);
    model.values = {{M::SerialNumber, QStringLiteral("K1")}, {M::Online, true}};
    QWidget window;
    auto* view = new ControllerPropertyWidget(&model);
    PropertiesContainerWidget container(view, true, &window);
    container.resize(400, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    // Qt reports a focus widget only for the active window, so the Tab presses below would have no
    // target before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QToolButton* change = view->changeControllerButton();
    ASSERT_TRUE(change->isVisible());
    // Tab from the first focusable control to the button, as a user goes.
    view->setFocus(Qt::TabFocusReason);
    // If the view does not accept focus itself, the walk starts at the next widget in the window's
    // focus chain.
    if (!view->hasFocus())
        window.nextInFocusChain()->setFocus(Qt::TabFocusReason);
    // The limit of 20 presses ends the walk if the button cannot be reached, and the assertion
    // after it then reports the failure.
    for (int press = 0; press < 20 && QApplication::focusWidget() != change; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), change);
    QSignalSpy pressed(actions[M::ChangeControllerAction], &QAction::triggered);
    struct Case
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    };
    // The keypad modifier only says where the key lies and must not block the press, so keypad
    // Enter counts once. Shift is a real modifier, and Shift+Return must trigger nothing.
    const Case cases[] = {{"Space", Qt::Key_Space, Qt::NoModifier, 1},
                          {"Return", Qt::Key_Return, Qt::NoModifier, 1},
                          {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                          {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, 0}};
    for (const Case& entry : cases) {
        pressed.clear();
        QTest::keyClick(QApplication::focusWidget(), entry.key, entry.modifiers);
        EXPECT_EQ(pressed.size(), entry.presses) << entry.name;
        // The next key is sent to whatever has the focus, so the button must keep it after each
        // press for the following case to mean anything.
        EXPECT_EQ(QApplication::focusWidget(), change) << entry.name;
    }
    pressed.clear();
    QTest::keyPress(change, Qt::Key_Return);
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The last argument marks the event as an automatic repeat, as a held key produces.
        // sendEvent delivers it at once and does not take ownership, so an event on the stack is
        // fine.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(change, &held);
    }
    QTest::keyRelease(change, Qt::Key_Return);
    EXPECT_EQ(pressed.size(), 1) << "a held Return presses once";
}

} // namespace ControllerViewTestFile

namespace RemoteDeviceDetailsTestFile {

using DevicePropertyViewsTestFile::TableModel;
using Rd = RemoteDevicePropertyModel;

class RemoteDeviceDetails : public AppTest::ActivatedProject
{
};

// Both passes use the same values, and the flags are left at visible. The difference between types
// 113 and 114 must therefore come from the page itself and not from the model.
TEST_F(RemoteDeviceDetails, TheTouchApplicationNeverShowsFirmwareOrAddress)
{
    for (const auto& [type, shown] : {std::pair{113u, false}, std::pair{114u, true}}) {
        TableModel model;
        model.values = {{Rd::DeviceCount, 1u},
                        {Rd::HardwareType, type},
                        {Rd::DeviceNumber, 1u},
                        {Rd::Known, true},
                        {Rd::Firmware, QVariant::fromValue(SoftwareVersion(2, 1, 1))},
                        {Rd::IpAddress, QStringLiteral("10.0.0.5")}};
        RemoteDevicePropertyWidget page;
        page.setModel(&model);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_EQ(page.field(Rd::Firmware)->isVisible(), shown) << type;
        EXPECT_EQ(page.field(Rd::IpAddress)->isVisible(), shown) << type;
    }
}

} // namespace RemoteDeviceDetailsTestFile

namespace DeviceNameTestFile {

using DevicePropertyViewsTestFile::TableModel;

// Covers both ways to finish an edit, Return and leaving the field, each of which must write
// exactly once.
TEST(DeviceNameEditor, EnterOrFocusOutWritesTheNameAndMixedNamesShowAPlaceholder)
{
    TableModel model;
    model.values = {{0u, QStringLiteral("Lobby")}};
    model.flagTable[0] = AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible
                                                      | AbstractPropertyModel::Placeholder);
    QWidget window;
    auto* editor = new DeviceNamePropertyWidget(&model, &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Focus changes are delivered only in an active window, and the second case relies on one to
    // finish the edit.
    QApplication::setActiveWindow(&window);
    QLineEdit* name = editor->field();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Lobby"));

    // From here the name is an ordinary value, so each case should store the text it typed. The
    // log is cleared in every pass to count the writes separately.
    model.flagTable.clear();
    struct Case
    {
        const char* typed;
        bool byEnter;
    };
    for (const Case& c : {Case{"Stair", true}, Case{"Hall", false}}) {
        model.writes.clear();
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(c.typed));
        EXPECT_TRUE(model.writes.empty()) << c.typed << ": typing alone writes nothing";
        if (c.byEnter)
            QTest::keyClick(name, Qt::Key_Return);
        else
            other->setFocus();
        // Lets events that are still queued run before the writes are counted, so a late or second
        // write would be noticed.
        QCoreApplication::processEvents();
        ASSERT_EQ(model.writes.size(), 1u) << c.typed;
        EXPECT_EQ(model.writes[0].second.toString(), QString::fromLatin1(c.typed));
    }
}

TEST(DeviceNameEditor, LeavingAnUntouchedFieldOfMixedNamesWritesNothing)
{
    TableModel model;
    model.values = {{0u, QStringLiteral("Lobby")}};
    model.flagTable[0] = AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible
                                                      | AbstractPropertyModel::Placeholder);
    QWidget window;
    auto* editor = new DeviceNamePropertyWidget(&model, &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(editor->label()->text(), QStringLiteral("Name"));
    EXPECT_EQ(editor->label()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // Passing through the empty field of differently named devices would
    // otherwise give them all the same empty name.
    editor->field()->setFocus();
    // Return and then leaving the field are both tried without any typing. Either of them would
    // finish an edit, so the editor has to notice that the text was not changed.
    QTest::keyClick(editor->field(), Qt::Key_Return);
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.writes.empty());
    EXPECT_EQ(editor->field()->placeholderText(), QStringLiteral("Lobby"));
    // The names become one: the value is shown, the placeholder goes.
    model.flagTable.clear();
    // The value is the same as before. The flags notification alone must move the name from the
    // placeholder to the text.
    model.notifyFlagsChanged(0);
    EXPECT_EQ(editor->field()->text(), QStringLiteral("Lobby"));
    EXPECT_TRUE(editor->field()->placeholderText().isEmpty());
}

} // namespace DeviceNameTestFile

namespace DeviceViewTestFile {

using ControllerViewTestFile::ActionTable;
using ControllerViewTestFile::toolBarActions;
using DevicePropertyViewsTestFile::TableModel;

// Three separate models, so that each panel's values and writes can be told apart although their
// ids overlap: id 0 is a name in the first and a count in the other two.
class DeviceView : public AppTest::ActivatedProject
{
protected:
    TableModel names;
    TableModel devices;
    TableModel stations;
};

TEST_F(DeviceView, TheToolBarHoldsStationThenDeviceActionsWithDeleteAtTheRightEnd)
{
    const ActionTable deviceActions(devices, 5);
    const ActionTable stationActions(stations, 2);
    QWidget window;
    // The models are passed in the order names, devices, stations. Both action tables start at id
    // 0, so the order of the models decides which action lands where.
    auto* view = new DevicePropertyWidget({&names, &devices, &stations});
    PropertiesContainerWidget container(view, true, &window);
    EXPECT_EQ(toolBarActions(container),
              (std::vector<QAction*>{stationActions[0], stationActions[1], deviceActions[1], deviceActions[2],
                                     deviceActions[3], nullptr, deviceActions[4]}));
    // "Change device..." belongs to the remote-device panel's status, not the tool bar.
    EXPECT_EQ(view->remoteDevices()->statusButton()->defaultAction(), deviceActions[0]);
    // Device action 2 is offered twice, in the tool bar and on this button, through the same
    // QAction.
    EXPECT_EQ(view->remoteDevices()->firmwareButton()->defaultAction(), deviceActions[2]);
    EXPECT_EQ(container.header(), nullptr);
    EXPECT_NE(container.scrollArea(), nullptr);
}

// Each panel is shown while its own model's property 0 is not zero, independently of the other
// panel. The name field is visible throughout.
TEST_F(DeviceView, EachPanelFollowsItsModelsCountAndAStationShowsBoth)
{
    names.values = {{0u, QStringLiteral("Lobby")}};
    devices.values = {{0u, 0u}};
    stations.values = {{0u, 0u}};
    QWidget window;
    auto* view = new DevicePropertyWidget({&names, &devices, &stations}, &window);
    window.resize(400, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(view->name()->isVisible());
    EXPECT_EQ(view->name()->field()->text(), QStringLiteral("Lobby"));
    EXPECT_FALSE(view->remoteDevices()->isVisible());
    EXPECT_FALSE(view->stations()->isVisible());

    struct Step
    {
        unsigned devices;
        unsigned stations;
    };
    // A remote device alone, a station with its device, nothing selected.
    for (const Step& step : {Step{1, 0}, Step{1, 1}, Step{2, 0}, Step{0, 0}}) {
        devices.values[0] = step.devices;
        devices.notifyValueChanged(0);
        stations.values[0] = step.stations;
        stations.notifyValueChanged(0);
        EXPECT_EQ(view->remoteDevices()->isVisible(), step.devices != 0) << step.devices << " " << step.stations;
        EXPECT_EQ(view->stations()->isVisible(), step.stations != 0) << step.devices << " " << step.stations;
    }
    // Only property 0 counts.
    devices.values[0] = 1u;
    devices.notifyValueChanged(0);
    // A zero under id 1 must not be taken for a count of zero; the device panel stays visible
    // because property 0 is still 1.
    devices.values[1] = 0u;
    devices.notifyValueChanged(1);
    EXPECT_TRUE(view->remoteDevices()->isVisible());

    // The name is written when editing finishes.
    QLineEdit* name = view->name()->field();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Stair"));
    EXPECT_TRUE(names.writes.empty());
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(names.writes.size(), 1u);
    EXPECT_EQ(names.writes[0].second.toString(), QStringLiteral("Stair"));
}

} // namespace DeviceViewTestFile

namespace JdzPanelTestFile {

using DevicePropertyViewsTestFile::TableModel;
using Rd = RemoteDevicePropertyModel;

class JdzPanel : public AppTest::ActivatedProject
{
};

TEST_F(JdzPanel, MixedUnitsShowThePartialStateAndOneClickWritesAll)
{
    TableModel model;
    // The invalid value under HoldLastLook stands for units that disagree, and the check box must
    // show it as partially checked and not as off.
    model.values = {{Rd::DeviceCount, 2u}, {Rd::HardwareType, 114u}, {Rd::HoldLastLook, QVariant()}};
    RemoteDevicePropertyWidget page;
    page.setModel(&model);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    JdzPropertyWidget* node = page.nodePanel();
    ASSERT_TRUE(node->isVisible()) << "shown for the remote DMX unit";
    QCheckBox* hold = page.holdLastLook();
    EXPECT_EQ(hold->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(node->information()->isEnabled());
    EXPECT_TRUE(node->information()->information().startsWith(
        QStringLiteral("Hold last look will ensure the QVN W4 continues to output the last frame")));
    // A check box reacts only where its indicator or text lies, and the centre of a wide one may
    // be empty. The click therefore goes near the left edge, at half height.
    QTest::mouseClick(hold, Qt::LeftButton, {}, QPoint(8, hold->height() / 2));
    ASSERT_EQ(model.writes.size(), 1u);
    EXPECT_EQ(model.writes[0].first, unsigned(Rd::HoldLastLook));
    // From the mixed state one click writes true, so all selected units end up switched on. The
    // model accepts it and notifies, and the box then shows Checked.
    EXPECT_EQ(model.writes[0].second, QVariant(true));
    EXPECT_EQ(hold->checkState(), Qt::Checked);
    // Folding the section hides the switch.
    QTest::mouseClick(node->disclosure(), Qt::LeftButton);
    EXPECT_FALSE(hold->isVisible());

    // The panel belongs to type 114. Changing the type to 115 must hide it through the
    // notification alone, without setting the model again.
    model.values[Rd::HardwareType] = 115u;
    model.notifyValueChanged(Rd::HardwareType);
    EXPECT_FALSE(node->isVisible());
}

} // namespace JdzPanelTestFile
