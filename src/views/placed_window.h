#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>

namespace m27 {

// A window that opens where the settings say: its client size and frame
// position as stored, in the middle of the screen when no position is
// stored, the whole frame kept on the screen's available area. It is placed
// when first shown after the placement was applied.
class PlacedWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void applyPlacement(int width, int height, std::optional<int> top, std::optional<int> left);
    // The size always; the position once the window has been placed.
    void storePlacement(int& width, int& height, std::optional<int>& top,
                        std::optional<int>& left) const;

    // The frame position of the first showing when the settings hold none
    // (otherwise the middle of the screen); ignored once the window is placed.
    void proposePosition(QPoint topLeft);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QPoint> storedPosition_;
    bool placed_ = false;
};

} // namespace m27
