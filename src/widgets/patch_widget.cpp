#include "widgets/patch_widget.h"

PatchWidget::PatchWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("patchWidget"));
}

PatchWidget::~PatchWidget() = default;

void PatchWidget::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void PatchWidget::projectDeactivated()
{
}
