#pragma once

#include <QWidget>

namespace m27 {

// "処理中": a borderless grey box that stays over the main window while a
// search over the tables runs, saying so in bold yellow.
class WaitBox : public QWidget {
    Q_OBJECT
public:
    explicit WaitBox(QWidget* parent = nullptr);

    // Shows the box in the middle of `window` and paints it at once: the
    // work that follows keeps the event loop busy.
    void showOver(const QWidget& window);

    static const QString kText;
};

// Shows a wait box and the busy cursor for the lifetime of the scope.
class WaitBoxScope {
public:
    WaitBoxScope(WaitBox& box, const QWidget& over);
    ~WaitBoxScope();
    WaitBoxScope(const WaitBoxScope&) = delete;
    WaitBoxScope& operator=(const WaitBoxScope&) = delete;

private:
    WaitBox& box_;
};

} // namespace m27
