#include "helpers/style/style_helper.h"

#include "helpers/helper_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The same controls twice: as the user meets them and disabled.
QGroupBox* gallery(const QString& title, bool enabled)
{
    auto* box = new QGroupBox(title);
    auto* form = new QFormLayout(box);
    auto* push = new QPushButton(StyleHelper::tr("Button"));
    auto* defaultButton = new QPushButton(StyleHelper::tr("Default"));
    defaultButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(push);
    buttons->addWidget(defaultButton);
    form->addRow(StyleHelper::tr("Buttons"), buttons);
    auto* checked = new QCheckBox(StyleHelper::tr("Checked"));
    checked->setChecked(true);
    auto* checks = new QHBoxLayout;
    checks->addWidget(checked);
    checks->addWidget(new QCheckBox(StyleHelper::tr("Unchecked")));
    form->addRow(StyleHelper::tr("Check boxes"), checks);
    auto* radios = new QHBoxLayout;
    auto* on = new QRadioButton(StyleHelper::tr("On"));
    on->setChecked(true);
    radios->addWidget(on);
    radios->addWidget(new QRadioButton(StyleHelper::tr("Off")));
    form->addRow(StyleHelper::tr("Radio buttons"), radios);
    auto* line = new QLineEdit;
    line->setPlaceholderText(StyleHelper::tr("Placeholder"));
    form->addRow(StyleHelper::tr("Text"), line);
    auto* combo = new QComboBox;
    combo->addItems({StyleHelper::tr("First"), StyleHelper::tr("Second")});
    form->addRow(StyleHelper::tr("Choice"), combo);
    form->addRow(StyleHelper::tr("Number"), new QSpinBox);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setValue(40);
    form->addRow(StyleHelper::tr("Slider"), slider);
    auto* progress = new QProgressBar;
    progress->setValue(60);
    form->addRow(StyleHelper::tr("Progress"), progress);
    box->setEnabled(enabled);
    return box;
}

} // namespace

StyleHelper::StyleHelper(QWidget* parent) : HelperWidget(parent)
{
    setObjectName(QStringLiteral("styleHelper"));
    setWindowTitle(tr("Style Helper"));
    setTitle(windowTitle());
    auto* page = new HelperPage(*this);
    page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(gallery(tr("Enabled"), true));
    row->addWidget(gallery(tr("Disabled"), false));
    layout->addLayout(row);
    layout->addStretch(1);
    addPage(0, page);
    goToPage(0);
}

QString StyleHelper::finishButtonText() const
{
    return tr("Close");
}

StyleHelper::~StyleHelper() = default;
