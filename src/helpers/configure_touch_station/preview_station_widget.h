#pragma once

// A carousel over the children of one item of a model: a large picture of
// the current child (its image role) between a previous and a next arrow,
// its name (text role) under it. The arrows wrap around. Without a current
// child the picture area shows the placeholder text. The theme and skin
// pages of the touch-station helper browse themes and skins with it.

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

class ImageView;
class QAbstractItemModel;
class QAction;
class QLabel;
class QToolButton;

class PreviewStationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewStationWidget(QWidget* parent = nullptr);
    ~PreviewStationWidget() override;

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return m_model; }
    // Row 0 of the root, when it has one, becomes current.
    void setRootIndex(const QModelIndex& root);
    QModelIndex rootIndex() const { return m_root; }
    // None unless the index is a child of the root.
    void setCurrentIndex(const QModelIndex& index);
    void setCurrentRow(int row);
    QModelIndex currentIndex() const;
    int currentRow() const { return m_row; }
    void setTextRole(int role);
    void setImageRole(int role);
    void setPlaceholderText(const QString& text);
    const QString& placeholderText() const { return m_placeholder; }
    void setCaptionVisible(bool visible);

    // Wrap around at either end.
    void previous();
    void next();

    ImageView* imageView() const { return m_image; }
    QLabel* caption() const { return m_caption; }
    QToolButton* previousButton() const { return m_previousButton; }
    QToolButton* nextButton() const { return m_nextButton; }

signals:
    void indexChanged(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;

private:
    int rowCount() const;
    // -1 for none; emits when the row changes.
    void moveTo(int row);
    void refresh();
    void updateIcons();

    QPointer<QAbstractItemModel> m_model;
    QPersistentModelIndex m_root;
    int m_textRole = Qt::DisplayRole;
    int m_imageRole = Qt::DecorationRole;
    int m_row = -1;
    QString m_placeholder;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QToolButton* m_previousButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    ImageView* m_image = nullptr;
    QLabel* m_caption = nullptr;
};
