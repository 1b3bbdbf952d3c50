#pragma once

// The numbered list of a mapping table: frameless, hover-tracking, without
// selection, taking drops onto its rows (never between them). Its delegate
// reloads its clear icon when the theme changes.

#include <QListView>

class TransformLookupItemDelegate;

class TransformLookupListView : public QListView
{
    Q_OBJECT

public:
    // Adopts a delegate without parent.
    TransformLookupListView(TransformLookupItemDelegate* delegate, QWidget* parent = nullptr);
    ~TransformLookupListView() override;

    TransformLookupItemDelegate* lookupDelegate() const { return m_delegate; }

protected:
    void changeEvent(QEvent* event) override;

private:
    TransformLookupItemDelegate* m_delegate = nullptr;
};
