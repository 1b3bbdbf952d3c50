/*
 * Edits a working copy of the project's locale data and commits it through the undo framework. The
 * two controls write to the property model, and each change in the model comes back through
 * refresh, so the model is what the other methods read and the controls follow it. Activation
 * loads the model from the committed project. Both commit and the check for uncommitted edits lay
 * the model's values over the committed data with edited, so they agree on what counts as a
 * change.
 */
#include "helpers/project_properties/project_locale_edit_page.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "helpers/helper_widget.h"
#include "model/core/locale_location.h"
#include "model/core/project_properties.h"
#include "property_models/locale_property_model.h"
#include "style/switch_control.h"
#include "style/vesko_header_label.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

ProjectLocaleEditPage::ProjectLocaleEditPage(HelperWidget& helper, UndoFramework& undo)
    : HelperPage(helper), m_undo(undo)
{
    setObjectName(QStringLiteral("projectLocalePage"));
    m_header = new VeskoHeaderLabel(this);
    m_dateFormatLabel = new QLabel(this);
    m_dateFormat = new QComboBox(this);
    m_dateFormat->setObjectName(QStringLiteral("dateFormatBox"));
    // The only two formats the touch devices show.
    m_dateFormat->addItems({QStringLiteral("dd/MM/yyyy"), QStringLiteral("MM/dd/yyyy")});
    m_clockLabel = new QLabel(this);
    m_clock = new SwitchControl(this);
    m_clock->setObjectName(QStringLiteral("twelveHourSwitch"));
    m_clock->setCheckable(true);
    m_model = new LocalePropertyModel(this);

    // Connected only after the items were added and the model was created: filling an empty combo
    // box selects its first entry, and that must not reach the model as an edit. Index -1 means no
    // selection, and its empty text must not replace the model's format.
    connect(m_dateFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_model->setValue(LocalePropertyModel::DateFormat, m_dateFormat->itemText(index));
    });
    connect(m_clock, &QAbstractButton::toggled, this,
            [this](bool on) { m_model->setValue(LocalePropertyModel::Use12HourClock, on); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_dateFormatLabel);
    layout->addWidget(m_dateFormat);
    layout->addItem(createSpacer());
    layout->addWidget(m_clockLabel);
    layout->addWidget(m_clock);
    // Each caption names the field under it: Alt with its letter goes there.
    m_dateFormatLabel->setBuddy(m_dateFormat);
    layout->addStretch(1);
    setFocusProxy(m_dateFormat);

    // Also covers values set on the model directly, not just through the controls.
    connect(m_model, &AbstractPropertyModel::valueChanged, this, [this] { refresh(); });
    refresh();
    retranslate();
}

void ProjectLocaleEditPage::retranslate()
{
    m_header->setTitle(tr("Date and time formats"));
    m_header->setSubtitle(tr("Date and time formats affect all connected touch devices."));
    m_dateFormatLabel->setText(tr("Choose the date format"));
    m_clockLabel->setText(tr("Use 12 hour clock?"));
    setFinishButtonText(tr("Commit"));
}

// Copies the model into the controls. Without the blockers, setting a control would write back to
// the model in the middle of a refresh. A format that is not one of the offered two gives index
// -1, which leaves the box without a selection.
void ProjectLocaleEditPage::refresh()
{
    const QSignalBlocker clockBlocker(m_clock);
    const QSignalBlocker formatBlocker(m_dateFormat);
    m_clock->setChecked(m_model->value(LocalePropertyModel::Use12HourClock).toBool());
    m_dateFormat->setCurrentIndex(
        m_dateFormat->findText(m_model->value(LocalePropertyModel::DateFormat).toString(), Qt::MatchExactly
                                                                                               | Qt::MatchCaseSensitive));
}

void ProjectLocaleEditPage::onActivated()
{
    // Without a project the model keeps the values it had.
    if (const auto properties = Archive::findCommittedObject<ProjectProperties>(0))
        m_model->setLocale(properties->getLocaleData());
}

// Takes the stored locale by value and replaces only what this page edits, so other fields pass
// through unchanged. With a stored "yyyy-MM-dd" the format is not found in the box and stays as it
// was, so merely opening the page does not count as an edit.
LocaleData ProjectLocaleEditPage::edited(LocaleData locale) const
{
    locale.twelveHourClock = m_model->value(LocalePropertyModel::Use12HourClock).toBool();
    const QString format = m_model->value(LocalePropertyModel::DateFormat).toString();
    // Only the two offered formats are ever stored.
    if (m_dateFormat->findText(format, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        locale.dateFormat = format;
    return locale;
}

bool ProjectLocaleEditPage::hasUncommittedEdits() const
{
    const auto properties = Archive::findCommittedObject<ProjectProperties>(0);
    return properties && edited(properties->getLocaleData()) != properties->getLocaleData();
}

bool ProjectLocaleEditPage::commit()
{
    // Read afresh rather than kept from activation, so the edit is laid over the data committed at
    // this moment.
    const auto properties = Archive::findCommittedObject<ProjectProperties>(0);
    if (!properties)
        return false;
    const LocaleData locale = edited(properties->getLocaleData());
    using Command = SetPropertyCommand<ProjectProperties, LocaleData, const LocaleData&>;
    std::unique_ptr<Command> command =
        std::make_unique<Command>(0u, locale, &ProjectProperties::getLocaleData, tr("Set Locale"),
                                  &ProjectProperties::setLocaleData, &getArrayIdForType<ProjectProperties>, false, -1);
    return m_undo.push(command);
}
