#include "widgets/no_selection_label.h"

NoSelectionLabel::NoSelectionLabel(QWidget* parent) : TranslatableWidget<QLabel, Ui::NoForm>(parent)
{
    setObjectName(QStringLiteral("noSelectionLabel"));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setEnabled(false);
    retranslate();
}

NoSelectionLabel::~NoSelectionLabel() = default;

void NoSelectionLabel::retranslate()
{
    setText(tr("Nothing is selected"));
}
