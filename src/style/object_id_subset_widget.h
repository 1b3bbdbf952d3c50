#pragma once

// An ordered subset of a set of object identifiers as two card lists: the
// chosen identifiers in their order, reordered by dragging, and below them
// those not chosen. A card's hover action moves its identifier in or out.
// The lists are rebuilt from the subset after each change; the rebuild runs
// from the event loop, so a card whose action changed the subset is never
// deleted while its handler runs.

#include <QWidget>

class DragBoxLayout;
class NameLookup;
class ObjectCard;
class OrderedSubsetOfObjectIds;
class QLabel;
class QVBoxLayout;
class SemiScrollArea;

class ObjectIdSubsetWidget : public QWidget
{
    Q_OBJECT

public:
    ObjectIdSubsetWidget(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, QWidget* parent = nullptr);
    ~ObjectIdSubsetWidget() override;

    void setIncludedTitle(const QString& text);
    void setExcludedTitle(const QString& text);
    void scrollToTop();

    QLabel* includedTitle() const { return m_includedTitle; }
    QLabel* excludedTitle() const { return m_excludedTitle; }
    DragBoxLayout* includedLayout() const { return m_includedLayout; }
    QVBoxLayout* excludedLayout() const { return m_excludedLayout; }
    // The cards of a list in layout order.
    std::vector<ObjectCard*> includedCards() const;
    std::vector<ObjectCard*> excludedCards() const;

private:
    void scheduleRebuild();
    void rebuild();
    void onItemDropped(QWidget* widget);

    OrderedSubsetOfObjectIds* m_subset;
    NameLookup* m_nameLookup;
    QLabel* m_includedTitle;
    QWidget* m_includedContainer;
    DragBoxLayout* m_includedLayout;
    QLabel* m_excludedTitle;
    QWidget* m_excludedContainer;
    QVBoxLayout* m_excludedLayout;
    SemiScrollArea* m_scrollArea;
    bool m_rebuildPending = false;
};
