#pragma once

// An ordered subset of a set of object identifiers as two card lists in one
// scrolling column: the chosen identifiers in their order, reordered by
// dragging, and below them those not chosen. A card's hover action moves its
// identifier in or out. The lists are views over models of the subset, so a
// list of hundreds of identifiers makes no widget per card and draws only
// the cards in sight.

#include <QWidget>

#include <cstdint>
#include <vector>

class NameLookup;
class ObjectIdCardDelegate;
class ObjectIdCardListView;
class ObjectIdSubsetModel;
class OrderedSubsetOfObjectIds;
class QLabel;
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
    ObjectIdCardListView* includedView() const { return m_includedView; }
    ObjectIdCardListView* excludedView() const { return m_excludedView; }
    ObjectIdSubsetModel* includedModel() const { return m_includedModel; }
    ObjectIdSubsetModel* excludedModel() const { return m_excludedModel; }
    ObjectIdCardDelegate* delegate() const { return m_delegate; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ObjectIdCardListView* makeView(ObjectIdSubsetModel* model, QWidget* column);
    void updateTitles();

    ObjectIdSubsetModel* m_includedModel;
    ObjectIdSubsetModel* m_excludedModel;
    ObjectIdCardDelegate* m_delegate;
    QLabel* m_includedTitle = nullptr;
    ObjectIdCardListView* m_includedView = nullptr;
    QLabel* m_excludedTitle = nullptr;
    ObjectIdCardListView* m_excludedView = nullptr;
    SemiScrollArea* m_scrollArea = nullptr;
};
