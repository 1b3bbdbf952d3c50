#pragma once

// The background images of one canvas as the canvas helpers edit them: the
// ordered list (first at the bottom), the user's selection among them, the
// open edit that loads one image into the background element property model
// and writes it back, and the nine actions of the helpers' tool bars. Where
// the elements live is left to subclasses (the open project keeps them in
// the archive and changes them by undo commands). It also owns the two
// views of the pictures: one image layer each, in list order, and the
// arrange scene that draws them and lets the user pick and drag them.

#include "models/background_element_arrangement.h"
#include "models/background_layer_stack.h"
#include "pellin_core/id_set.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>

class ArrangeBackgroundElementScene;
class BackgroundElement;
class BackgroundElementPropertyModel;
class ImageLayer;
class QAction;
class QSize;

class BackgroundElementModel : public QObject, public BackgroundElementArrangement
{
    Q_OBJECT

public:
    // At most this many background elements in a project.
    static constexpr std::size_t capacity = 300;

    explicit BackgroundElementModel(BackgroundElementPropertyModel& properties, QObject* parent = nullptr);
    ~BackgroundElementModel() override;

    virtual int elementCount() const = 0;
    virtual std::uint32_t elementIdAt(int index) const = 0;
    // Null when the id is not listed.
    virtual const BackgroundElement* element(std::uint32_t id) const = 0;
    virtual bool createElement(const BackgroundElement& element) = 0;
    virtual bool deleteElements(const Pellin::Bitvector& ids) = 0;
    virtual bool replaceElement(std::uint32_t id, const BackgroundElement& element) = 0;
    virtual void clearElements() = 0;
    virtual void moveElements(const Pellin::Bitvector& ids, const QPointF& offset) = 0;
    virtual bool raiseElements(const Pellin::Bitvector& ids) = 0;
    virtual bool lowerElements(const Pellin::Bitvector& ids) = 0;
    virtual bool bringElementsToTop(const Pellin::Bitvector& ids) = 0;
    virtual bool sendElementsToBottom(const Pellin::Bitvector& ids) = 0;

    QAction* addImageAction() const { return m_add.get(); }
    QAction* editBackgroundAction() const { return m_editBackground.get(); }
    QAction* replaceImageAction() const { return m_replace.get(); }
    QAction* deleteImageAction() const { return m_delete.get(); }
    QAction* clearBackgroundAction() const { return m_clear.get(); }
    QAction* raiseImageAction() const { return m_raise.get(); }
    QAction* lowerImageAction() const { return m_lower.get(); }
    QAction* bringToTopAction() const { return m_bringToTop.get(); }
    QAction* sendToBottomAction() const { return m_sendToBottom.get(); }

    void retranslate();
    // The action icons and the arrange scene's background, from the theme.
    void updateStyle();
    void updateActions();

    ArrangeBackgroundElementScene& scene() const { return *m_scene; }
    void setCanvasSize(const QSize& size);
    // One layer per listed element, in list order; reuses the layers of
    // elements that stay.
    void rebuildLayers();
    const BackgroundLayerStack& layers() const { return m_layers; }
    // Null for an id without a layer.
    ImageLayer* layerOf(std::uint32_t id) const override;
    // The topmost element whose picture holds the point, or -1.
    std::int64_t elementAt(const QPointF& scenePos) const override;
    // The pictures of the selected elements together; empty when none.
    QRectF selectionBounds() const override;
    // A drag of the selected pictures: shown at their stored places plus the
    // offset, or (commit) handed to moveElements as one change.
    void moveSelection(const QPointF& offset, bool commit) override;
    // Puts every selected picture back at its stored place.
    void cancelMoveSelection() override;
    void offsetAllElements(const QPointF& offset);

    bool isSelected(std::uint32_t id) const override;
    const Pellin::Bitvector& selection() const override { return m_selection; }
    // An id of -1 goes only with ClearFirst alone.
    void select(std::int64_t id, int flags) override;
    void setSelection(const Pellin::Bitvector& ids, int flags);
    void clearSelection();

    bool isEditing() const { return m_editing; }
    std::int64_t editedId() const { return m_editedId; }
    void beginNewElement();
    void beginEditSelected();
    // False, leaving the edit open, when the property model holds no usable
    // element (an unreadable image, a scale that is no positive number) or
    // the project refused it.
    bool commitEdit();
    void cancelEdit();

signals:
    void editStarted();
    void elementsChanged();

protected:
    // Fills a layer from the element of the id.
    virtual void updateLayer(ImageLayer& layer, std::uint32_t id) = 0;
    // The file an element's picture is read from; empty when there is none.
    virtual QString imageFile(const BackgroundElement& element) const = 0;
    BackgroundElementPropertyModel& properties() { return m_properties; }
    // The selection limited to listed ids, after the list changed.
    void keepListedSelection();

private:
    BackgroundElementPropertyModel& m_properties;
    std::unique_ptr<QAction> m_add;
    std::unique_ptr<QAction> m_editBackground;
    std::unique_ptr<QAction> m_replace;
    std::unique_ptr<QAction> m_delete;
    std::unique_ptr<QAction> m_clear;
    std::unique_ptr<QAction> m_raise;
    std::unique_ptr<QAction> m_lower;
    std::unique_ptr<QAction> m_bringToTop;
    std::unique_ptr<QAction> m_sendToBottom;
    ArrangeBackgroundElementScene* m_scene = nullptr;
    BackgroundLayerStack m_layers;
    Pellin::Bitvector m_selection;
    std::int64_t m_editedId = -1;
    bool m_editing = false;
};
