#include "helpers/configure_interaction_bindings/value_input_dialog.h"

#include "style/vesko_header_label.h"
#include "style/vesko_overlay_frame.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

ValueInputDialog::ValueInputDialog(QWidget* host, QAbstractSpinBox* box)
    : TranslatableWidget<VeskoOverlayDialog, Ui::NoForm>(host)
    , m_header(new VeskoHeaderLabel(frame()))
    , m_box(box)
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, frame()))
{
    m_box->setParent(frame());
    auto* layout = new QVBoxLayout(frame());
    layout->addWidget(m_header);
    layout->addWidget(m_box);
    layout->addWidget(m_buttonBox);
    QWidget::setTabOrder(m_box, m_buttonBox);
    setFocusProxy(m_box);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, [this] { reject(); });
}

ValueInputDialog::~ValueInputDialog() = default;

void ValueInputDialog::setSubtitle(const QString& text)
{
    m_header->setSubtitle(text);
}

void ValueInputDialog::accept()
{
    if (!hasValue()) {
        m_box->setFocus(Qt::OtherFocusReason);
        return;
    }
    done(enteredValue());
}

void ValueInputDialog::reject()
{
    done(QVariant());
}
