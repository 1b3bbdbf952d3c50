#pragma once

// The background images of the open project's canvas (layout 0), in its
// background list order. Every change is an undo command on the given undo
// framework; the list is read again from the committed layout after each.

#include "models/background_element_model.h"

#include "archive/object_base.h"

#include <QSize>

#include <vector>

class BackgroundElement;
class UndoFramework;

class ProjectBackgroundElementModel : public BackgroundElementModel
{
    Q_OBJECT

public:
    ProjectBackgroundElementModel(UndoFramework& undo, BackgroundElementPropertyModel& properties,
                                  QObject* parent = nullptr);
    ~ProjectBackgroundElementModel() override;

    int elementCount() const override;
    std::uint32_t elementIdAt(int index) const override;
    const BackgroundElement* element(std::uint32_t id) const override;
    bool createElement(const BackgroundElement& element) override;
    bool deleteElements(const Pellin::Bitvector& ids) override;
    bool replaceElement(std::uint32_t id, const BackgroundElement& element) override;
    void clearElements() override;
    void moveElements(const Pellin::Bitvector& ids, const QPointF& offset) override;
    bool raiseElements(const Pellin::Bitvector& ids) override;
    bool lowerElements(const Pellin::Bitvector& ids) override;
    bool bringElementsToTop(const Pellin::Bitvector& ids) override;
    bool sendElementsToBottom(const Pellin::Bitvector& ids) override;

    QSize canvasSize() const { return m_canvasSize; }
    // Reads the committed layout again: size, list, selection, layers, actions.
    void reload();

protected:
    void updateLayer(ImageLayer& layer, std::uint32_t id) override;
    // The project's own copy of the picture.
    QString imageFile(const BackgroundElement& element) const override;

private:
    template <typename Command>
    bool push(std::unique_ptr<Command> command);
    bool setZOrder(const Pellin::Bitvector& ids, std::int32_t beforeId);
    int indexOfLowest(const Pellin::Bitvector& ids) const;

    UndoFramework& m_undo;
    std::vector<Archive::ConstObjectPtr<BackgroundElement>> m_elements;
    QSize m_canvasSize;
};
