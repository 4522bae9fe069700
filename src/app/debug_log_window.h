#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace m27 {

// The "Message" window: a memo that collects the time-stamped diagnostic lines
// of drawing and printing. It empties itself once it holds more than 500
// lines, so a long session never grows it without bound.
class DebugLogWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 500;

    explicit DebugLogWindow(QWidget* parent = nullptr);

    void appendLine(const QString& line);
    QStringList lines() const;

    // Places the window with its left edge at `rightEdgeOf`'s right edge and
    // its top at that window's top, and shows it.
    void showBeside(const QWidget& rightEdgeOf);

private:
    QPlainTextEdit* logView_;
};

} // namespace m27
