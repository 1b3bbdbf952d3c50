/*
 * Builds a dialog that shows the application's widgets in their various states, one page for each
 * kind, reached from a menu page. The constructor builds every page at once; each build method
 * adds its page, fills the page's content widget and wires the controls to what they change. Some
 * pages leave members behind that later steps use: the segmented controls and the card delegate
 * get their icons from refreshIcons, and the item view controls alter the delegate that the list
 * and the tree share. Small helpers at the top make the layouts, and the result texts at the end
 * turn a message dialog's answer into words.
 */
#include "helpers/style/style_helper.h"

#include "helpers/helper_menu_page.h"
#include "helpers/style/card_test_item_delegate.h"
#include "helpers/style/style_helper_page.h"
#include "helpers/style/test_non_blocking_overlay_dialog.h"
#include "pellin_core/gui/interface_scale.h"
#include "style/card_button.h"
#include "style/card_label.h"
#include "style/icons.h"
#include "style/information_popup_button.h"
#include "style/overlay_dialog_variant_promise.h"
#include "style/future_variant.h"
#include "style/read_only_combo_box.h"
#include "style/switch_control.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_progress_bar.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_style.h"
#include "widgets/password_widget.h"
#include "widgets/walkthrough_tool_tip.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The label has no parent yet; the layout it is added to gives it one.
QLabel* heading(const QString& text)
{
    return new QLabel(text);
}

// A row of widgets closed by a stretch.
QHBoxLayout* row(const QList<QWidget*>& widgets)
{
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    // The stretch takes the spare width, so the widgets stay together at the start of the row.
    line->addStretch(1);
    return line;
}

QFormLayout* form()
{
    auto* layout = new QFormLayout;
    layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return layout;
}

// Installs the layout on the content widget itself, so it must be called once for a page and only
// while the content has no layout.
QVBoxLayout* column(QWidget* content)
{
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// Scales by 2 to the power of -31: where RAND_MAX is 2147483647 the result runs from 0 to just
// below 1, and a draw of 1073741824 gives 0.5.
double randomHue()
{
    return std::rand() * std::ldexp(1.0, -31);
}

} // namespace

// Opaque colours in ARGB order. Row i of the list and level i of the tree take entry i, and the
// comboboxes list all ten, so fillItemModels must not make more rows than there are entries here.
const QRgb StyleHelper::rowColours[10] = {0xffee1c25, 0xfff58225, 0xfffef102, 0xff70be44, 0xff03a45e,
                                          0xff00acac, 0xff0465b2, 0xff21409a, 0xff592f93, 0xffa3218e};

// The order matters at the end: refreshIcons needs the segmented controls made by the buttons page
// and the delegate made by the item views page, and the menu can be shown only once it has been
// added.
StyleHelper::StyleHelper(QWidget* parent) : HelperWidget(parent)
{
    setObjectName(QStringLiteral("styleHelper"));
    setTitle(tr("Widget Gallery"));
    setWindowTitle(title());
    buildMenu();
    buildButtonsPage();
    buildInputsPage();
    buildItemViewsPage();
    buildBarsPage();
    buildContainersPage();
    buildWalkthroughPage();
    buildOverlaysPage();
    refreshIcons();
    goToPage(Menu);
}

StyleHelper::~StyleHelper() = default;

QString StyleHelper::finishButtonText() const
{
    return tr("Close");
}

// Null when the page under this id is of another class, as the menu is.
StyleHelperPage* StyleHelper::galleryPage(Page id) const
{
    return qobject_cast<StyleHelperPage*>(page(id));
}

// Makes an empty page, adds it under the id and returns it for the caller to fill.
StyleHelperPage* StyleHelper::addGalleryPage(Page id, const QString& title)
{
    auto* galleryPage = new StyleHelperPage(*this, title);
    addPage(id, galleryPage);
    return galleryPage;
}

void StyleHelper::buildMenu()
{
    auto* menu = new HelperMenuPage(*this);
    menu->setObjectName(QStringLiteral("styleHelperMenu"));
    menu->setTitle(tr("Menu"));
    // The menu offers no back or next, because its items do the navigating.
    menu->setButtonMask(HelperNavigation::Finish);
    // Each entry pairs the id of the target page with its title and description.
    const std::pair<Page, std::pair<QString, QString>> items[] = {
        {Buttons, {tr("Buttons"), tr("Push buttons, toolbars, check boxes, radio buttons, etc")}},
        {Inputs, {tr("Inputs"), tr("Line edits, spinboxes, comboboxes, etc")}},
        {ItemViews, {tr("Item views"), tr("Lists, trees, cards, etc")}},
        {Bars, {tr("Bars"), tr("Scrollbars and progress bars, etc")}},
        {Containers, {tr("Containers"), tr("Tab widgets, etc")}},
        {Walkthrough, {tr("Walkthroughs"), tr("The walkthrough tooltip")}},
        {Overlays, {tr("Overlays"), tr("Modal overlay widgets")}},
    };
    // The page id travels as an unsigned number in the item's value, and the handler below turns
    // it back into the page to go to. A new page therefore needs only an entry in the list above
    // and its build method.
    for (const auto& [id, texts] : items)
        menu->addItem(HelperChoice{texts.first, texts.second, HelperChoiceKind::Navigation, QVariant(uint(id))});
    connect(menu, &HelperMenuPage::activated, this, [this](const QVariant& value) { goToPage(value.toUInt()); });
    addPage(Menu, menu);
}

void StyleHelper::buildButtonsPage()
{
    StyleHelperPage& page = *addGalleryPage(Buttons, tr("Buttons"));
    QVBoxLayout* layout = column(page.content());
    const QIcon add(QStringLiteral("lmri:/icons/add.svg"));

    layout->addWidget(heading(tr("Push buttons")));
    auto* button = page.registerWidget<QPushButton>(tr("Button"));
    // Focus given to the page goes on to the first button.
    page.setFocusProxy(button);
    auto* iconButton = page.registerWidget<QPushButton>(add, tr("Icon Button"));
    auto* disabled = page.registerWidget<QPushButton>(tr("Disabled"));
    disabled->setEnabled(false);
    auto* confirm = page.registerWidget<QPushButton>(tr("Confirm"));
    auto* cancel = page.registerWidget<QPushButton>(tr("Cancel"));
    // The accept and destructive palettes come from the application's own style; under another
    // style the cast gives null and both buttons keep their ordinary look.
    if (const auto* style = qobject_cast<const VeskoStyle*>(this->style())) {
        confirm->setPalette(style->acceptButtonPalette());
        cancel->setPalette(style->destructiveButtonPalette());
    }
    layout->addLayout(row({button, iconButton, disabled, confirm, cancel}));

    layout->addWidget(heading(tr("Tool buttons")));
    QList<QWidget*> tools;
    // The order of these texts is relied on below, where the buttons are set up by index: 1 is
    // checkable, 2 has the icon, 3 is disabled and 4 raises itself under the mouse.
    for (const QString& text : {tr("Button"), tr("Toggle Button"), tr("Icon Button"), tr("Disabled"),
                                tr("Auto-Raise Button")}) {
        auto* tool = page.registerWidget<QToolButton>();
        tool->setText(text);
        tools.append(tool);
    }
    static_cast<QToolButton*>(tools[1])->setCheckable(true);
    static_cast<QToolButton*>(tools[2])->setIcon(add);
    tools[3]->setEnabled(false);
    static_cast<QToolButton*>(tools[4])->setAutoRaise(true);
    layout->addLayout(row(tools));

    layout->addWidget(heading(tr("Toolbar")));
    auto* bar = page.registerWidget<QToolBar>();
    bar->addAction(tr("Action"));
    bar->addAction(tr("Toggle Action"))->setCheckable(true);
    bar->addSeparator();
    bar->addAction(add, tr("Icon Action"));
    bar->addAction(tr("Disabled"))->setEnabled(false);
    layout->addWidget(bar);

    layout->addWidget(heading(tr("Information popup buttons")));
    QList<QWidget*> popups;
    // The four cases are one line, two lines, a text long enough to need wrapping, and no
    // information at all.
    const QString informations[] = {
        tr("Here is some information."), tr("Here is some information\nwith two lines."),
        tr("Here is some information that goes on and on and on and on and on and on and on and on and on and on "
           "and on and on and on and on and on and on and on and on and on and on."),
        QString()};
    for (const QString& information : informations) {
        auto* popup = page.registerWidget<InformationPopupButton>();
        popup->setInformation(information);
        popups.append(popup);
    }
    layout->addLayout(row(popups));

    layout->addWidget(heading(tr("Checkboxes")));
    QList<QWidget*> boxes;
    const std::pair<QString, Qt::CheckState> checks[] = {
        {tr("Enabled"), Qt::Unchecked}, {tr("Tristate"), Qt::PartiallyChecked},
        {tr("Disabled Unchecked"), Qt::Unchecked}, {tr("Disabled Checked"), Qt::Checked},
        {tr("Disabled Partially Checked"), Qt::PartiallyChecked}};
    for (const auto& [text, state] : checks) {
        auto* box = page.registerWidget<QCheckBox>(text);
        box->setTristate(state == Qt::PartiallyChecked);
        box->setCheckState(state);
        // The size is read before this box is appended, so the first two boxes see 0 and 1 and
        // stay enabled, while the remaining three see 2 to 4 and are disabled.
        box->setEnabled(boxes.size() < 2);
        boxes.append(box);
    }
    layout->addLayout(row(boxes));

    layout->addWidget(heading(tr("Radio buttons")));
    // The group makes the three choices exclusive. It belongs to the page and does not own the
    // buttons.
    auto* group = new QButtonGroup(&page);
    QList<QWidget*> radios;
    for (const QString& text : {tr("Choice 1"), tr("Choice 2"), tr("Choice 3")}) {
        auto* radio = page.registerWidget<QRadioButton>(text);
        group->addButton(radio);
        radios.append(radio);
    }
    static_cast<QRadioButton*>(radios[0])->setChecked(true);
    radios[2]->setEnabled(false);
    layout->addLayout(row(radios));

    addSegmentedControls(*layout, page);

    layout->addWidget(heading(tr("Switches")));
    QList<QWidget*> switches;
    for (int i = 0; i < 3; ++i) {
        auto* control = page.registerWidget<SwitchControl>();
        control->setCheckable(true);
        // The three switches show off and enabled, off and disabled, on and disabled.
        control->setChecked(i == 2);
        control->setEnabled(i == 0);
        switches.append(control);
    }
    layout->addLayout(row(switches));

    layout->addWidget(heading(tr("Cards")));
    auto* card = page.registerWidget<CardButton>();
    card->setText(tr("Card button"));
    auto* detailed = page.registerWidget<CardButton>();
    detailed->setText(tr("Card button"));
    // The subtitle text and the flag that says the card has one are separate, so both are set.
    detailed->card.subtitle = tr("Detailed card button text");
    detailed->card.flags |= CardStyle::HasSubtitle;
    auto* compact = page.registerWidget<CardButton>();
    compact->setText(tr("Compact card button"));
    compact->card.layout = CardStyle::Medium;
    auto* label = page.registerWidget<CardLabel>();
    label->setText(tr("Card label"));
    // The list's type is written out because the card buttons and the label are pointers to
    // different classes, from which no common type can be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{card, detailed, compact, label})
        layout->addWidget(widget);
    layout->addStretch(1);
}

// The layout must be a QVBoxLayout: the cast is unchecked, and the controls are added with a
// stretch and an alignment, which the QLayout interface does not offer.
void StyleHelper::addSegmentedControls(QLayout& layout, StyleHelperPage& page)
{
    auto& column = static_cast<QVBoxLayout&>(layout);
    column.addWidget(heading(tr("Segmented controls")));
    const QStringList texts{tr("A segment"), tr("TBD"), tr("Third thing here")};
    auto* first = page.registerWidget<VeskoSegmentedControl>();
    for (const QString& text : texts)
        first->addSegment(text);
    first->setSegmentEnabled(2, false);
    auto* second = page.registerWidget<VeskoSegmentedControl>();
    for (const QString& text : texts)
        second->addSegment(text);
    second->setCurrentIndex(0);
    second->setEnabled(false);
    auto* stretched = page.registerWidget<VeskoSegmentedControl>();
    for (const QString& text : {tr("Stretched"), tr("as far as"), tr("possible")})
        stretched->addSegment(text);
    auto* icons = page.registerWidget<VeskoSegmentedControl>();
    auto* disabledIcons = page.registerWidget<VeskoSegmentedControl>();
    for (VeskoSegmentedControl* control : {icons, disabledIcons}) {
        // The segments start with empty icons; refreshIcons puts the real ones in once all pages
        // are built.
        for (int i = 0; i < 3; ++i)
            control->addIconSegment(QIcon());
        control->setIconSize(QSize(16, 16));
    }
    disabledIcons->setCurrentIndex(0);
    disabledIcons->setEnabled(false);
    auto* labelled = page.registerWidget<VeskoSegmentedControl>();
    int index = 0;
    // Counting the index up inserts each segment behind the one before, at 0, 1 and 2.
    for (const QString& text : {tr("Add"), tr("Edit"), tr("Delete")})
        labelled->insertSegment(index++, QIcon(), text, QVariant());
    labelled->setSegmentEnabled(2, false);
    labelled->setIconSize(QSize(16, 16));
    // These are the controls refreshIcons goes through, so a control with icon segments that is
    // missing here keeps its empty icons.
    m_iconControls = {icons, disabledIcons, labelled};
    // Without an alignment the stretched control fills the width of the column; the left-aligned
    // ones keep their preferred width.
    for (VeskoSegmentedControl* control : {first, second, stretched, icons, disabledIcons, labelled})
        column.addWidget(control, 0, control == stretched ? Qt::Alignment() : Qt::AlignLeft);
}

// Gives the delegate and the icon segments fresh icons, tinted with the dialog's current palette.
// It replaces icons in place, so it can be called repeatedly.
void StyleHelper::refreshIcons()
{
    // The delegate exists only once the item views page has been built.
    if (m_delegate)
        m_delegate->reloadIcons();
    const int size = int(Pellin::dpiScaled(16));
    const QString names[] = {QStringLiteral("add"), QStringLiteral("edit"), QStringLiteral("delete")};
    // Segment i takes name i, so the segments must be in the order add, edit, delete. The second
    // bound keeps a control with fewer than three segments in range.
    for (VeskoSegmentedControl* control : m_iconControls)
        for (int i = 0; i < 3 && i < control->count(); ++i)
            control->setSegmentIcon(i, Icons::tintedIcon(Icons::iconPath(names[i]), palette(), size));
}

void StyleHelper::buildInputsPage()
{
    StyleHelperPage& page = *addGalleryPage(Inputs, tr("Input Widgets"));
    QVBoxLayout* layout = column(page.content());

    layout->addWidget(heading(tr("Line edits")));
    QFormLayout* lines = form();
    auto* normal = page.registerWidget<QLineEdit>(tr("Text entry"));
    page.setFocusProxy(normal);
    auto* disabled = page.registerWidget<QLineEdit>(tr("Disabled"));
    disabled->setEnabled(false);
    auto* placeholder = page.registerWidget<QLineEdit>();
    placeholder->setPlaceholderText(tr("Placeholder"));
    auto* password = page.registerWidget<PasswordWidget>();
    password->setText(QStringLiteral("lumen"));
    // Return selects the whole password, so the next typing replaces it.
    connect(password, &PasswordWidget::returnPressed, password, [password] { password->lineEdit()->selectAll(); });
    auto* clearable = page.registerWidget<QLineEdit>(tr("Clearable"));
    clearable->setClearButtonEnabled(true);
    lines->addRow(tr("Normal"), normal);
    lines->addRow(tr("Disabled"), disabled);
    lines->addRow(tr("Placeholder"), placeholder);
    lines->addRow(tr("Password"), password);
    lines->addRow(tr("Clearable"), clearable);
    layout->addLayout(lines);

    layout->addWidget(heading(tr("Spinboxes")));
    QFormLayout* spins = form();
    const QString spinNames[] = {tr("Normal"), tr("Disabled"), tr("With Units"), tr("No Buttons")};
    for (int i = 0; i < 4; ++i) {
        auto* spin = page.registerWidget<QSpinBox>();
        // QSpinBox allows only 0 to 99 by default; this opens the full range of int, and the
        // percentage box below narrows it again to 0 to 100.
        spin->setRange(INT_MIN, INT_MAX);
        if (i == 1)
            spin->setEnabled(false);
        if (i == 2) {
            spin->setRange(0, 100);
            spin->setSuffix(QStringLiteral("%"));
        }
        if (i == 3)
            spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spins->addRow(spinNames[i], spin);
    }
    layout->addLayout(spins);

    layout->addWidget(heading(tr("Comboboxes")));
    // One model serves all four comboboxes. It belongs to the page, as a combobox does not take
    // ownership of a model set on it.
    auto* colours = new QStandardItemModel(&page);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (QRgb colour : rowColours)
        colours->appendRow(new QStandardItem(
            Icons::colourSwatchIcon(qobject_cast<const VeskoStyle*>(style()), QColor::fromRgba(colour), iconSize),
            QColor::fromRgba(colour).name()));
    QFormLayout* combos = form();
    const QString comboNames[] = {tr("Normal"), tr("Disabled"), tr("Editable"), tr("Read-only")};
    for (int i = 0; i < 4; ++i) {
        // Index 3 gets the read-only class; the others are plain comboboxes, of which 1 is
        // disabled and 2 is editable.
        QComboBox* combo = i == 3 ? page.registerWidget<ReadOnlyComboBox>() : page.registerWidget<QComboBox>();
        combo->setModel(colours);
        combo->setEnabled(i != 1);
        combo->setEditable(i == 2);
        combos->addRow(comboNames[i], combo);
    }
    layout->addLayout(combos);
    layout->addStretch(1);
}

// Fills both models with the same ten texts: the list as ten flat rows, the tree as a chain in
// which each item is the only child of the one before. The texts grow from row to row: "Some
// text", "Some text getting longer", "Some text getting longer and longer". Both models must exist
// already.
void StyleHelper::fillItemModels()
{
    QString text = tr("Some text");
    QString detail = tr("Some detailed text");
    QStandardItem* parent = nullptr;
    for (int i = 0; i < 10; ++i) {
        auto* listItem = new QStandardItem(text);
        auto* treeItem = new QStandardItem(text);
        // An item can belong to one model only, so each row is made twice with the same data.
        for (QStandardItem* item : {listItem, treeItem}) {
            item->setData(detail + tr("\n(with an optional extra line)"), CardTestItemDelegate::DetailRole);
            item->setData(QColor::fromRgba(rowColours[i]), CardTestItemDelegate::ColourRole);
            item->setData(false, CardTestItemDelegate::ToggledRole);
        }
        m_listModel->appendRow(listItem);
        (parent ? parent : m_treeModel->invisibleRootItem())->appendRow(treeItem);
        // The next tree item goes under this one, which makes the tree ten levels deep.
        parent = treeItem;
        // The models own the items. These lists only point to them, so a row removed from a model
        // must be taken out of its list too.
        m_listItems.append(listItem);
        m_treeItems.append(treeItem);
        // The added words follow after the row is made, so row 0 shows the bare text.
        const QString longer = i == 0 ? tr(" getting longer") : tr(" and longer");
        text += longer;
        detail += longer;
    }
}

// Gives the rows new random gradients as their decoration. Setting the data makes the models
// report the change, so the views repaint without further help.
void StyleHelper::refreshDecorations()
{
    // Counting starts at 1, which leaves the first row of each model without a decoration, so a
    // card with none can be seen as well.
    for (const QList<QStandardItem*>* items : {&m_listItems, &m_treeItems})
        for (qsizetype i = 1; i < items->size(); ++i) {
            QPixmap pixmap(100, 100);
            QLinearGradient gradient(0, 0, 1, 0);
            // Coordinates are relative to the filled rectangle in this mode, so 0 to 1 spans its
            // whole width from left to right.
            gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
            gradient.setColorAt(0, QColor::fromHsvF(float(randomHue()), 1, 1, 1));
            gradient.setColorAt(1, QColor::fromHsvF(float(randomHue()), 1, 1, 1));
            QPainter painter(&pixmap);
            painter.fillRect(pixmap.rect(), gradient);
            // Painting has to end before the pixmap is copied into the icon.
            painter.end();
            (*items)[i]->setData(QIcon(pixmap), Qt::DecorationRole);
        }
}

void StyleHelper::changeDelegate(int setFlags, int clearFlags, bool resizeRows)
{
    // Bits are set first and cleared second, so a bit given in both ends up cleared. With flags 1,
    // setFlags 2 and clearFlags 1 the result is 2.
    m_delegate->cardTemplate.flags = (m_delegate->cardTemplate.flags | setFlags) & ~clearFlags;
    // The rows' heights follow the detailed text: each view lays its rows
    // out again (the shared delegate's size-hint signal would reach both
    // views with the other's rows).
    if (resizeRows) {
        m_listView->doItemsLayout();
        m_treeView->doItemsLayout();
    }
    // The template is not model data, so no signal tells the views about the change and they are
    // repainted by hand.
    m_listView->viewport()->update();
    m_treeView->viewport()->update();
}

// Builds the column of controls beside the views. The delegate must exist first, because the boxes
// below keep pointers to its switches; the views are used only when a control is operated.
QLayout* StyleHelper::buildItemViewControls(StyleHelperPage& page)
{
    auto* controls = new QVBoxLayout;
    // Makes a box that sets its flag in the card template when checked and clears it when
    // unchecked. Where extra is given, that switch of the delegate follows the box as well, and it
    // is written before the repaint.
    const auto flagBox = [&](const QString& text, int flag, bool resizeRows, bool* extra) {
        auto* box = page.registerWidget<QCheckBox>(text);
        // This handler outlives the function, so it captures its values by copy, unlike the lambda
        // around it.
        connect(box, &QCheckBox::toggled, this, [this, flag, resizeRows, extra](bool on) {
            if (extra)
                *extra = on;
            changeDelegate(on ? flag : 0, on ? 0 : flag, resizeRows);
        });
        controls->addWidget(box);
    };
    flagBox(tr("Show Detailed Text"), CardStyle::HasSubtitle, true, nullptr);
    flagBox(tr("Single Line Detailed Text"), CardStyle::SingleLineSubtitle, true, nullptr);
    // The band needs both parts: the flag in the template, and the delegate's switch that makes
    // decorateCard fill in the row's colour.
    flagBox(tr("Show Left Colour Tag"), CardStyle::HasLeftBand, false, &m_delegate->showLeftTag);
    flagBox(tr("Show Right Colour Tag"), CardStyle::HasRightBand, false, &m_delegate->showRightTag);
    flagBox(tr("Show Decoration"), CardStyle::HasIcon, false, nullptr);
    flagBox(tr("Show Hotspot"), CardStyle::HasAlertDot, false, nullptr);
    // There is no flag for the actions. With 0 the template stays as it is, and changeDelegate
    // only repaints after the switch has changed.
    flagBox(tr("Show Actions"), 0, false, &m_delegate->showActions);
    flagBox(tr("Show Arrow"), CardStyle::HasDisclosureArrow, false, nullptr);
    auto* enabled = page.registerWidget<QCheckBox>(tr("Enabled"));
    enabled->setObjectName(QStringLiteral("rowsEnabled"));
    enabled->setChecked(true);
    // This changes the rows of the list only; the tree's rows stay as they are.
    connect(enabled, &QCheckBox::toggled, this, [this](bool on) {
        for (QStandardItem* item : m_listItems)
            item->setEnabled(on);
        // No flags change here; the call serves to repaint the views.
        changeDelegate(0, 0, false);
    });
    controls->addWidget(enabled);
    auto* size = page.registerWidget<QComboBox>();
    size->setObjectName(QStringLiteral("cardSize"));
    const QString sizes[] = {tr("Chip"), tr("Compact"), tr("Normal"), tr("Large"), tr("Vertical")};
    // The number stored with each entry is used directly as the card layout, so the order of the
    // names has to follow the layout values.
    for (int i = 0; i < 5; ++i)
        size->addItem(sizes[i], i);
    // Selected before the connection is made, so this does not run the handler or touch the
    // delegate's layout.
    size->setCurrentIndex(2);
    connect(size, &QComboBox::currentIndexChanged, this, [this, size](int) {
        m_delegate->cardTemplate.layout = size->currentData(Qt::UserRole).toInt();
        // Another card layout changes the row sizes, and a reset makes the views work them out
        // anew. It also drops the selection and folds the tree up.
        m_listView->reset();
        m_treeView->reset();
    });
    controls->addWidget(size);
    auto* refresh = page.registerWidget<QPushButton>(tr("Refresh Decorations"));
    connect(refresh, &QPushButton::clicked, this, &StyleHelper::refreshDecorations);
    controls->addWidget(refresh);
    controls->addStretch(1);
    return controls;
}

// The order of the steps counts: the models and the delegate come first, then the rows, then the
// decorations that need those rows, and the controls only after the delegate they point into.
void StyleHelper::buildItemViewsPage()
{
    StyleHelperPage& page = *addGalleryPage(ItemViews, tr("Item Views"));
    auto* layout = new QHBoxLayout(page.content());
    layout->setContentsMargins(0, 0, 0, 0);
    // The models and the delegate belong to the dialog, because views do not take ownership of
    // either.
    m_listModel = new QStandardItemModel(this);
    m_treeModel = new QStandardItemModel(this);
    m_delegate = new CardTestItemDelegate(this);
    m_delegate->cardTemplate.layout = CardStyle::Large;
    fillItemModels();
    refreshDecorations();
    m_listView = new QListView;
    m_treeView = new QTreeView;
    m_treeView->setHeaderHidden(true);
    m_listView->setModel(m_listModel);
    m_treeView->setModel(m_treeModel);
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{m_listView, m_treeView}) {
        view->setFrameShape(QFrame::NoFrame);
        // Without tracking, the views get mouse moves only while a button is held, and the cards
        // could not react to hovering.
        view->setMouseTracking(true);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Both views share this delegate, so one change to its template shows in the list and in
        // the tree.
        view->setItemDelegate(m_delegate);
    }
    layout->addLayout(buildItemViewControls(page));
    auto* tabs = new QTabWidget;
    tabs->addTab(m_listView, tr("List"));
    tabs->addTab(m_treeView, tr("Tree"));
    // The stretch gives the views all the width the controls leave.
    layout->addWidget(tabs, 1);
}

void StyleHelper::buildBarsPage()
{
    StyleHelperPage& page = *addGalleryPage(Bars, tr("Bar Widgets"));
    QVBoxLayout* layout = column(page.content());
    layout->addWidget(heading(tr("Scroll Bars")));
    auto* scroll = page.registerWidget<QScrollArea>();
    scroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    auto* large = new QWidget;
    // The fixed size is meant to exceed the visible area, so that scroll bars appear in both
    // directions.
    large->setFixedSize(1000, 1000);
    scroll->setWidget(large);
    layout->addWidget(scroll);
    layout->addWidget(heading(tr("Progress Bars")));
    for (int i = 0; i < 3; ++i) {
        auto* bar = page.registerWidget<VeskoProgressBar>();
        // The first two bars run from 0 to 500. The third has the range 0 to 0, with which a Qt
        // progress bar shows itself busy instead of showing a share.
        bar->setRange(0, i == 2 ? 0 : 500);
        bar->setTextVisible(i == 1);
        layout->addWidget(bar);
        m_progressBars.append(bar);
    }
    layout->addStretch(1);
    m_timer = new QTimer(this);
    // At 10 ms a tick, 500 ticks make one sweep of the first two bars last about five seconds.
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, [this] {
        ++m_ticks;
        // The remainder wraps the count: tick 499 gives 499 and tick 500 gives 0, so these bars
        // start over just before they are full.
        m_progressBars[0]->setValue(m_ticks % 500);
        m_progressBars[1]->setValue(m_ticks % 500);
        m_progressBars[2]->setValue(m_ticks);
    });
    m_timer->start();
}

void StyleHelper::buildContainersPage()
{
    StyleHelperPage& page = *addGalleryPage(Containers, tr("Containers"));
    QVBoxLayout* layout = column(page.content());
    layout->addWidget(heading(tr("Tab widget")));
    auto* tabs = page.registerWidget<QTabWidget>();
    // The tab contents are made directly rather than through registerWidget; only the tab widget
    // itself is registered.
    tabs->addTab(new QPushButton(tr("Button")), tr("Tab 1"));
    tabs->addTab(new QSpinBox, tr("Tab 2"));
    tabs->addTab(new QLineEdit, tr("Tab 3"));
    layout->addWidget(tabs);
    layout->addStretch(1);
}

void StyleHelper::buildWalkthroughPage()
{
    StyleHelperPage& page = *addGalleryPage(Walkthrough, tr("Walkthrough"));
    QVBoxLayout* layout = column(page.content());
    m_toolTip = new WalkthroughToolTip(this);
    m_toolTip->setObjectName(QStringLiteral("galleryWalkthroughToolTip"));
    // Adding the tooltip to the layout moves it from the dialog into the page, where it shows as
    // an ordinary widget.
    layout->addWidget(m_toolTip, 0, Qt::AlignCenter);
    QFormLayout* fields = form();
    using Setter = void (WalkthroughToolTip::*)(const QString&);
    // Each text serves three times: as the first content of a line edit, as its placeholder and as
    // the tooltip's first value. The setter beside it receives whatever is typed later.
    const std::pair<QString, Setter> texts[] = {
        {tr("Walkthrough title"), &WalkthroughToolTip::setTitle},
        {tr("Walkthrough step text"), &WalkthroughToolTip::setText},
        {tr("Walkthrough step description text"), &WalkthroughToolTip::setDescription},
    };
    for (const auto& [text, set] : texts) {
        auto* line = page.registerWidget<QLineEdit>(text);
        line->setPlaceholderText(text);
        // The line edit got its text before this connection, so the setter is also called once
        // directly.
        connect(line, &QLineEdit::textChanged, m_toolTip, set);
        (m_toolTip->*set)(text);
        fields->addRow(line);
    }
    auto* steps = page.registerWidget<QSpinBox>();
    steps->setRange(1, 10);
    steps->setValue(5);
    // The range starts at 1, so the conversion to an unsigned count never meets a negative number.
    connect(steps, &QSpinBox::valueChanged, m_toolTip, [this](int count) { m_toolTip->setProgress(0, std::size_t(count)); });
    // The value 5 was set before the connection, so the tooltip is told here.
    m_toolTip->setProgress(0, std::size_t(steps->value()));
    fields->addRow(steps);
    auto* navigation = page.registerWidget<QCheckBox>(tr("Show navigation"));
    connect(navigation, &QCheckBox::toggled, m_toolTip, &WalkthroughToolTip::setNavigable);
    // Matches the box, which starts unchecked and reports only changes.
    m_toolTip->setNavigable(false);
    fields->addRow(navigation);
    layout->addLayout(fields);
    layout->addStretch(1);
}

// Words the answer of the dialog with the standard buttons. An invalid variant means no answer; a
// button other than the three offered falls through to the default.
QString StyleHelper::standardResultText(const QVariant& result)
{
    if (!result.isValid())
        return tr("No result");
    switch (result.value<QDialogButtonBox::StandardButton>()) {
    case QDialogButtonBox::Yes:
        return tr("Yes");
    case QDialogButtonBox::No:
        return tr("No");
    case QDialogButtonBox::Cancel:
        return tr("Cancel");
    default:
        return tr("Unknown result");
    }
}

// Words the answer of the custom dialog, which may hold a number, a standard button or a pointer
// to a button. The first two are told apart by their exact type, since an enum value can also be
// converted to int.
QString StyleHelper::customResultText(const QVariant& result)
{
    if (result.typeId() == QMetaType::Int)
        return QString::number(result.toInt());
    if (result.typeId() == QMetaType::fromType<QDialogButtonBox::StandardButton>().id())
        return tr("Standard button pressed");
    // The pointer is null when the variant holds something else, which leads to the last line.
    if (auto* button = result.value<QAbstractButton*>())
        return tr("Custom button pressed: %1").arg(button->text());
    return tr("No result");
}

void StyleHelper::showFutureDialog()
{
    // Each click makes a dialog of its own, unlike the other button, which shows the same one
    // again.
    auto* dialog = new TestNonBlockingOverlayDialog(this);
    dialog->show();
    auto promise = std::make_shared<OverlayDialogVariantPromise>(dialog);
    FutureVariant* future = promise->future();
    promise.reset();
    // The future alone keeps the promise, and the promise the dialog: an
    // unanswered dialog goes with the future after three seconds.
    future->setParent(this);
    // The future is also the timer's context: if it is destroyed earlier, for instance together
    // with the dialog that is its parent, the call is dropped and nothing is deleted twice.
    QTimer::singleShot(3000, future, [future] { delete future; });
}

void StyleHelper::buildOverlaysPage()
{
    StyleHelperPage& page = *addGalleryPage(Overlays, tr("Overlays"));
    auto* grid = new QGridLayout(page.content());
    grid->setContentsMargins(0, 0, 0, 0);
    // Row 4 and column 2 hold no widgets; they take the spare space and keep the buttons and
    // results in the top left corner.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);

    m_nonBlocking = new TestNonBlockingOverlayDialog(this);
    // A child that is not hidden explicitly would appear together with its parent, so each dialog
    // made in advance is hidden here.
    m_nonBlocking->hide();
    auto* nonBlocking = page.registerWidget<QPushButton>(tr("Show non-blocking overlay dialog"));
    connect(nonBlocking, &QPushButton::clicked, m_nonBlocking, &QWidget::show);
    grid->addWidget(nonBlocking, 0, 0);
    auto* future = page.registerWidget<QPushButton>(tr("Show non-blocking overlay dialog for future"));
    future->setObjectName(QStringLiteral("futureDialogButton"));
    connect(future, &QPushButton::clicked, this, &StyleHelper::showFutureDialog);
    grid->addWidget(future, 1, 0);

    m_messageBox = new VeskoMessageOverlayDialog(this);
    m_messageBox->setTitle(tr("This is a blocking message overlay dialog"));
    m_messageBox->setText(tr("Press any button."));
    m_messageBox->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    m_messageBox->hide();
    m_messageResult = new QLabel(tr("Message box not shown yet"));
    auto* message = page.registerWidget<QPushButton>(tr("Show blocking message box"));
    // The call to exec returns only once the dialog has been answered, so the label changes after
    // that and keeps the last answer.
    connect(message, &QPushButton::clicked, this,
            [this] { m_messageResult->setText(standardResultText(m_messageBox->exec())); });
    grid->addWidget(message, 2, 0);
    grid->addWidget(m_messageResult, 2, 1);

    m_customMessageBox = new VeskoMessageOverlayDialog(this);
    m_customMessageBox->setTitle(tr("This is a blocking custom message overlay dialog"));
    m_customMessageBox->setText(tr("Press any button."));
    // The third argument is the value attached to this button; an answer holding the number 1 is
    // shown as "1". The next button is added without a value, and the last one is a standard
    // button, so the three differ in the way customResultText tells answers apart.
    m_customMessageBox->addButton(QStringLiteral("1"), QDialogButtonBox::AcceptRole, 1);
    m_customMessageBox->addButton(QStringLiteral("2"), QDialogButtonBox::AcceptRole);
    m_customMessageBox->addButton(QDialogButtonBox::Cancel);
    m_customMessageBox->hide();
    m_customMessageResult = new QLabel(tr("Message box not shown yet"));
    auto* custom = page.registerWidget<QPushButton>(tr("Show blocking custom message box"));
    connect(custom, &QPushButton::clicked, this,
            [this] { m_customMessageResult->setText(customResultText(m_customMessageBox->exec())); });
    grid->addWidget(custom, 3, 0);
    grid->addWidget(m_customMessageResult, 3, 1);
}
