#pragma once

#include "app/start_screen.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>

class QProgressBar;
class QMenu;
class QAction;

namespace m27 {

class MapImageWidget;
class TFM_DEBUG;

// What the main window needs to know before it exists: the values read by the
// start-up settings pass.
struct MainWindowStart {
    TitleLines titles;
    int waitMs = 3000;        // delay of the first initialisation [ms]
    bool inHouse = false;     // in-house mode shows extra controls
    QString dataFolder;
};

// The main window: owns the map image, runs the start-up sequence (title
// screen, deferred first initialisation) and routes the menu commands to the
// objects that carry them out.
class TFM_MAP : public QMainWindow {
    Q_OBJECT
public:
    explicit TFM_MAP(const MainWindowStart& start, QWidget* parent = nullptr);
    ~TFM_MAP() override;

    // Hooks of the start-up and shutdown sequence, set by the application
    // before the window is shown.
    std::function<void(TFM_MAP&)> onFirstInitialisation; // after the start-up wait
    std::function<void(TFM_MAP&)> onClosing;             // when the window closes

    MapImageWidget& mapImage() { return *mapImage_; }
    TFM_DEBUG& debugWindow() { return *debug_; }
    QProgressBar& progressBar() { return *ProBarWait; }

    // Brings the window to the front, restoring it when minimised.
    void activateFromOtherInstance();

    bool Drawing = true; // a draw runs; true until the first initialisation ends
    bool DB_OPEN_STATUS = false;
    bool FILE_EXISTS_STATUS = false;
    bool startUpComplete() const { return startUpComplete_; }

    QString VIEW_TITLE, VIEW_TITLE_1, VIEW_TITLE_2, VIEW_TITLE_3;

    // Paints the start screen over the current map image.
    void drawStartScreen();
    // Paints the failure screen with the data folder path and returns.
    void drawFailureScreen();

    // Starts the one-shot timer of the first initialisation.
    void startStartupTimer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void firstTick();

    MainWindowStart start_;
    MapImageWidget* mapImage_ = nullptr;
    TFM_DEBUG* debug_ = nullptr;
    QProgressBar* ProBarWait = nullptr;
    QTimer Timer1;
    bool startUpComplete_ = false;

    QMenu* MN_FILE = nullptr;
    QMenu* MN_WINDOW = nullptr;
    QAction* MN_FILE_Close = nullptr;
    QAction* MN_WINDOW_Debug = nullptr;
};

} // namespace m27
