#include "helpers/about/about_helper.h"

#include "pellin_widgets/window_utilities.h"
#include "appengine/services/application_identity.h"
#include "appengine/flavours/flavour_definition.h"
#include "pellin_core/software_version.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutHelper::AboutHelper(const FlavourDefinition& flavour, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About %1").arg(VeskoIdentity::fullProductName));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(VeskoIdentity::fullProductName, this);
    QFont nameFont = scaledFont(name->font(), 1.5);
    nameFont.setBold(true);
    name->setFont(nameFont);
    layout->addWidget(name);
    layout->addWidget(new QLabel(tr("Version %1").arg(SoftwareVersion::program().toString(true)), this));

    const std::pair<const QUrl*, const char*> pages[] = {
        {&flavour.facebookPage, "facebook"},
        {&flavour.instagramPage, "instagram"},
        {&flavour.linkedInPage, "linked_in"},
        {&flavour.twitterPage, "twitter"},
    };
    for (const auto& [page, icon] : pages) {
        if (page->isEmpty() || !page->isValid())
            continue;
        if (!m_socialRow) {
            m_socialRow = new QWidget(this);
            m_socialRow->setObjectName(QStringLiteral("socialRow"));
            new QHBoxLayout(m_socialRow);
            layout->addWidget(m_socialRow);
        }
        auto* button = new QPushButton(m_socialRow);
        button->setObjectName(QString::fromLatin1(icon));
        button->setIcon(QIcon(QStringLiteral("lmri:/icons/third_party/") + QString::fromLatin1(icon)
                              + QStringLiteral(".png")));
        button->setToolTip(page->toString());
        if (button->icon().isNull())
            button->setText(page->host());
        const QUrl target = *page;
        connect(button, &QPushButton::clicked, this, [target] { QDesktopServices::openUrl(target); });
        m_socialRow->layout()->addWidget(button);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &AboutHelper::reject);
    layout->addWidget(buttons);
}
