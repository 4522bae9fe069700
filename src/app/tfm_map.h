#pragma once

#include "app/start_screen.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>

class QProgressBar;
class QMenu;
class QAction;

namespace m27 {

struct AppSettings;
struct StartupResult;
struct ViewerState;
class MapImageWidget;
class TFM_DEBUG;

// The main window: owns the map image, runs the start-up sequence (title
// screen, start-up checks, deferred first initialisation), routes the menu
// commands to the objects that carry them out and saves the settings when it
// closes.
class TFM_MAP : public QMainWindow {
    Q_OBJECT
public:
    // Reads the start-up settings into `state` (which outlives the window)
    // and lays the window out at 1024 x 768 with the start screen.
    explicit TFM_MAP(ViewerState& state, QWidget* parent = nullptr);
    ~TFM_MAP() override;

    // The start-up checks: required files, then every table. The real checks
    // unless a test puts others in their place before start().
    std::function<StartupResult(const AppSettings&)> startupChecks;

    // Runs the creation steps that may fail: the data checks, then either the
    // start-up timer or the failure screen. Returns false when the
    // application must end.
    bool start();

    MapImageWidget& mapImage() { return *mapImage_; }
    TFM_DEBUG& debugWindow() { return *debug_; }
    QProgressBar& progressBar() { return *ProBarWait; }
    AppSettings& settings();
    ViewerState& state() { return state_; }

    // Brings the window to the front, restoring it when minimised.
    void activateFromOtherInstance();

    bool Drawing = true; // a draw runs; true until the first initialisation ends
    bool DB_OPEN_STATUS = false;
    bool FILE_EXISTS_STATUS = false;
    bool startUpComplete() const { return startUpComplete_; }
    bool startupTimerActive() const { return Timer1.isActive(); }

    QString VIEW_TITLE, VIEW_TITLE_1, VIEW_TITLE_2, VIEW_TITLE_3;

    // The first initialisation after the start-up wait; public so that tests
    // need not wait for the timer.
    void firstTick();

    // Puts the window's placement and the view into the settings and writes
    // them.
    void saveSettings();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void drawStartScreen();
    void drawFailureScreen();
    void applyStoredPlacement();
    QSize screenSize() const;

    ViewerState& state_;
    MapImageWidget* mapImage_ = nullptr;
    TFM_DEBUG* debug_ = nullptr;
    QProgressBar* ProBarWait = nullptr;
    QTimer Timer1;
    bool startUpComplete_ = false;
    bool failed_ = false;
    bool shownOnce_ = false;

    QMenu* MN_FILE = nullptr;
    QMenu* MN_WINDOW = nullptr;
    QAction* MN_FILE_Close = nullptr;
    QAction* MN_WINDOW_Debug = nullptr;
};

} // namespace m27
