// Veldrin's entry point: the log and crash reports first, then the settings, the main window and the
// event loop; the exit code says how the run ended.
#include "app/CommandLine.h"
#include "app/CrashReport.h"
#include "app/DisplayConnection.h"
#include "app/ExitCodes.h"
#include "app/QtTranslations.h"
#include "text/ResourceString.h"
#include "settings/SettingsStore.h"
#include "app/StartupLog.h"
#include "app/TerminationSignals.h"
#include "frame/CMainFrame.h"
#include "frame/Prompts.h"
#include "model/Log.h"
#include "storage/DiaryFileStorage.h"
#include "storage/InstanceFiles.h"
#include "storage/RecoveryStore.h"
#include "storage/UserFolders.h"

#include "view/CDiaryView.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// Resident memory of the process in kilobytes, as the kernel counts it; 0 where it cannot be read.
long ResidentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes;
}

long long WallClockNanoseconds() {
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// With VELDRIN_STARTUP_PROBE set (the start-up benchmark), the first time the view paints an opened
// diary the program prints the wall-clock time in nanoseconds and its resident memory to standard
// error ("first-paint", "first-paint-rss"); once every day is in and the program is idle, the time and
// the resident memory again ("loaded", "idle-rss"); then it quits.
class StartupProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || view_ != nullptr) return false;
        auto* view = qobject_cast<veldrin::CDiaryView*>(watched);
        if (view == nullptr || !view->Context().model || !view->Context().model->hasFileName) return false;
        view_ = view;
        QTimer::singleShot(0, this, [this] {
            std::fprintf(stderr, "first-paint %lld\n", WallClockNanoseconds());
            std::fprintf(stderr, "first-paint-rss %ld\n", ResidentKilobytes());
            WaitForEveryDay();
        });
        return false;
    }

private:
    static constexpr int kLookMs = 5;
    // Idle: the last events of the load have been handled.
    static constexpr int kSettleMs = 50;

    void WaitForEveryDay() {
        if (!view_->Context().model->IsFullyLoaded()) {
            QTimer::singleShot(kLookMs, this, [this] { WaitForEveryDay(); });
            return;
        }
        std::fprintf(stderr, "loaded %lld\n", WallClockNanoseconds());
        QTimer::singleShot(kSettleMs, this, [] {
            std::fprintf(stderr, "idle-rss %ld\n", ResidentKilobytes());
            QApplication::exit(0);
        });
    }

    veldrin::CDiaryView* view_ = nullptr;
};

// The stored placement, or 850 x 670 centred on the screen's work area.
void PlaceWindow(veldrin::CMainFrame& frame, veldrin::SettingsStore& settings) {
    veldrin::WindowPlacement placement;
    if (settings.LoadWindowPlacement(placement) && frame.restoreGeometry(placement.geometry)) {
        frame.restoreState(placement.state);
        return;
    }
    frame.resize(850, 670);
    if (const QScreen* screen = frame.screen()) {
        const QRect area = screen->availableGeometry();
        frame.move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

int Run(int argc, char** argv, const std::string& tempFolder) {
    veldrin::InstallCrashHandlers(tempFolder);
    // Qt sees only the program's name: the whole command line is the diary's name, and Qt would take
    // its own options ("-reverse", "-platform", "-style", ...) out of it.
    int qtArgumentCount = 1;
    std::unique_ptr<QApplication> made;
    {
        const veldrin::DisplayConnectionGuard guard;
        made = std::make_unique<QApplication>(qtArgumentCount, argv);
    }
    QApplication& application = *made;
    veldrin::InstallQtTranslations(application, veldrin::UiLanguage());
    QApplication::setApplicationName(QStringLiteral("Veldrin"));
    QApplication::setOrganizationName(QStringLiteral("Veldrin"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setDesktopFileName(QStringLiteral("veldrin"));
    StartupProbe probe;
    if (std::getenv("VELDRIN_STARTUP_PROBE") != nullptr) application.installEventFilter(&probe);
    // The arguments as bytes: QApplication::arguments() would turn a name that is not UTF-8 into another
    // file's name.
    const std::vector<std::string> arguments(argv, argv + argc);
    return veldrin::RunGuarded([&] {
        veldrin::RegisterSqliteConnector();
        const std::string recoveryFolder = veldrin::RecoveryFolder();
        const int removed = veldrin::RemoveLeftoversOfEndedInstances(recoveryFolder) +
                            veldrin::RecoveryStore(recoveryFolder).RemoveAbandonedFiles();
        veldrin::LogDebug("Removed $0 files left by instances that ended", removed);
        // Outlives the frame: every file the frame's diaries make is noted in it until it goes.
        veldrin::InstanceFiles instanceFiles(recoveryFolder);
        veldrin::SettingsStore settings(veldrin::SettingsStore::DefaultConfigFolder());
        veldrin::CMainFrame frame(veldrin::StartupFileFromArguments(arguments), settings);
        veldrin::TerminationSignals terminationSignals;
        QObject::connect(&terminationSignals, &veldrin::TerminationSignals::terminationRequested, &frame,
                         &veldrin::CMainFrame::CloseOnTerminationRequest);
        PlaceWindow(frame, settings);
        frame.show();
        frame.activateWindow();
        return QApplication::exec();
    });
}

}  // namespace

int main(int argc, char** argv) {
    veldrin::LogSetUp log = veldrin::SetUpLogging();
    if (log.status != veldrin::LogSetUpStatus::kReady) {
        std::fputs(log.FailureText().c_str(), stdout);
        return log.ExitCode();
    }
    return Run(argc, argv, log.tempFolder);
}
