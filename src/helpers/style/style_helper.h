#pragma once

// The widget gallery of developer mode: every kind of shared widget of the
// application in its normal, disabled and special states, on seven pages
// reached from a menu (buttons, inputs, item views, bars, containers, the
// walkthrough bubble, overlays), so that the style and its light and dark
// themes can be checked at a glance. It also shows two mechanisms exactly:
// the card options of item delegates and the results of overlay dialogs,
// blocking or through a future.

#include "helpers/helper_widget.h"

#include <QList>

class CardTestItemDelegate;
class QLabel;
class QListView;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QTreeView;
class StyleHelperPage;
class VeskoMessageOverlayDialog;
class VeskoSegmentedControl;
class TestNonBlockingOverlayDialog;
class VeskoProgressBar;
class WalkthroughToolTip;

class StyleHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { Menu = 0, Buttons, Inputs, ItemViews, Bars, Containers, Walkthrough, Overlays };
    // The row colours of the item views and the colour combo boxes.
    static const QRgb rowColours[10];

    explicit StyleHelper(QWidget* parent = nullptr);
    ~StyleHelper() override;

    QString finishButtonText() const override;
    // The theme's icons on the delegate's actions and the icon segments.
    void styleChanged() override { refreshIcons(); }
    void refreshIcons();
    // New random gradients on every row but the first of each view.
    void refreshDecorations();

    StyleHelperPage* galleryPage(Page id) const;
    CardTestItemDelegate* delegate() const { return m_delegate; }
    QStandardItemModel* listModel() const { return m_listModel; }
    QStandardItemModel* treeModel() const { return m_treeModel; }
    QListView* listView() const { return m_listView; }
    QTreeView* treeView() const { return m_treeView; }
    const QList<VeskoSegmentedControl*>& iconSegmentedControls() const { return m_iconControls; }
    const QList<VeskoProgressBar*>& progressBars() const { return m_progressBars; }
    QTimer* progressTimer() const { return m_timer; }
    WalkthroughToolTip* walkthroughToolTip() const { return m_toolTip; }
    TestNonBlockingOverlayDialog* nonBlockingDialog() const { return m_nonBlocking; }
    VeskoMessageOverlayDialog* messageBox() const { return m_messageBox; }
    VeskoMessageOverlayDialog* customMessageBox() const { return m_customMessageBox; }
    QLabel* messageResult() const { return m_messageResult; }
    QLabel* customMessageResult() const { return m_customMessageResult; }

    // The result labels' texts for an overlay's result.
    static QString standardResultText(const QVariant& result);
    static QString customResultText(const QVariant& result);

private:
    void buildMenu();
    void buildButtonsPage();
    void addSegmentedControls(QLayout& layout, StyleHelperPage& page);
    void buildInputsPage();
    void buildItemViewsPage();
    void fillItemModels();
    QLayout* buildItemViewControls(StyleHelperPage& page);
    void buildBarsPage();
    void buildContainersPage();
    void buildWalkthroughPage();
    void buildOverlaysPage();
    void showFutureDialog();
    void changeDelegate(int setFlags, int clearFlags, bool resizeRows);
    StyleHelperPage* addGalleryPage(Page id, const QString& title);

    QList<VeskoSegmentedControl*> m_iconControls;
    QStandardItemModel* m_listModel = nullptr;
    QStandardItemModel* m_treeModel = nullptr;
    QList<QStandardItem*> m_listItems;
    QList<QStandardItem*> m_treeItems;
    CardTestItemDelegate* m_delegate = nullptr;
    QListView* m_listView = nullptr;
    QTreeView* m_treeView = nullptr;
    QList<VeskoProgressBar*> m_progressBars;
    QTimer* m_timer = nullptr;
    int m_ticks = 0;
    WalkthroughToolTip* m_toolTip = nullptr;
    TestNonBlockingOverlayDialog* m_nonBlocking = nullptr;
    VeskoMessageOverlayDialog* m_messageBox = nullptr;
    VeskoMessageOverlayDialog* m_customMessageBox = nullptr;
    QLabel* m_messageResult = nullptr;
    QLabel* m_customMessageResult = nullptr;
};
