#pragma once

// The page of the "Patch" tab, where fixtures on the canvas are mapped to
// physical fixtures. It follows the selection and the project's closing; the
// patching tools themselves go in here.

#include <QWidget>

class IdChangeSet;

class PatchWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PatchWidget(QWidget* parent = nullptr);
    ~PatchWidget() override;

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void projectDeactivated();
};
