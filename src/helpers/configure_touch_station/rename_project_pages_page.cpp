/*
 * Pairs a label and a line edit with each page type that can be renamed and carries the names
 * between these fields and the shared model. onActivated fills the fields from the model, and
 * canLeave writes them back on Finish. In between, edits exist only in the fields.
 */
#include "helpers/configure_touch_station/rename_project_pages_page.h"

#include "helpers/configure_touch_station/project_page_templates_model.h"
#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"
#include "touch/touch_page_types.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

RenameProjectPagesPage::RenameProjectPagesPage(HelperWidget& helper, ProjectPageTemplatesModel& model)
    : HelperPage(helper)
    , m_model(model)
{
    setObjectName(QStringLiteral("renameProjectPagesPage"));
    m_header = new VeskoHeaderLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    using T = Touch::PageTemplateType;
    const T types[] = {T::Spaces, T::Tags, T::Schedule};
    for (const T type : types) {
        auto* label = new QLabel(this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("pageName%1").arg(int(type)));
        layout->addWidget(label);
        layout->addWidget(edit);
        // The last field gets no spacer, since the stretch after the loop takes up the remaining
        // height.
        if (type != T::Schedule)
            layout->addItem(createSpacer());
        m_rows.emplace(type, std::make_pair(label, edit));
    }
    layout->addStretch(1);
    // This must follow the loop, as field() returns null until the rows exist; retranslate()
    // likewise needs them to set their texts.
    setFocusProxy(field(T::Spaces));
    retranslate();
}

RenameProjectPagesPage::~RenameProjectPagesPage() = default;

QLineEdit* RenameProjectPagesPage::field(Touch::PageTemplateType type) const
{
    const auto found = m_rows.find(type);
    return found == m_rows.end() ? nullptr : found->second.second;
}

void RenameProjectPagesPage::retranslate()
{
    m_header->setTitle(tr("Rename project pages"));
    m_header->setSubtitle(tr("When displayed on the device, these pages will be titled with your custom names."));
    setFinishButtonText(tr("Commit"));
    for (const auto& [type, row] : m_rows) {
        const QString name = Touch::pageTemplateOptionName(type);
        row.first->setText(tr("What do you want to call the %1 page?").arg(name));
        // An empty field thus shows the title the page takes when it has no custom name.
        row.second->setPlaceholderText(name);
    }
}

void RenameProjectPagesPage::onActivated()
{
    // Text typed on an earlier visit and not committed is overwritten here.
    for (const auto& [type, row] : m_rows)
        row.second->setText(m_model.customName(type));
}

bool RenameProjectPagesPage::canLeave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Finish)
        return true;
    for (const auto& [type, row] : m_rows) {
        const QString text = row.second->text();
        // The role must be given, because the default edit role would not reach the custom name.
        // An empty field passes an invalid value; a field of spaces is not empty and becomes a
        // name. Names that did not change emit no signals.
        m_model.setData(m_model.indexOfType(type), text.isEmpty() ? QVariant() : QVariant(text), Qt::DisplayRole);
    }
    return true;
}
