// The floor of any Qt program's start, for bench/startup.sh: a QMainWindow with a menu bar and one
// painted widget, placed and shown as the program places its window. At the widget's first paint it
// prints "first-paint <wall-clock ns>" and "first-paint-rss <kB>" to standard error and quits, the
// same lines the program prints under VELDRIN_STARTUP_PROBE.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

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

class PaintedWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Friday, 1 January"));
        if (reported_) return;
        reported_ = true;
        QTimer::singleShot(0, [] {
            timespec now {};
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(stderr, "first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fprintf(stderr, "first-paint-rss %ld\n", ResidentKilobytes());
            QApplication::exit(0);
        });
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    (void)argc;
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&View", "&Analysis", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("Item"));
    }
    window.setCentralWidget(new PaintedWidget);
    window.resize(850, 670);
    window.show();
    return QApplication::exec();
}
