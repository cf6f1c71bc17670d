// Drags a file as a file manager does: a small window at the screen's top left that, when the pointer
// presses on it, starts a drag of the file's URL (the name's bytes percent-encoded), and ends with the drop.
// Usage: drag_source FILE   (the pointer is then moved and released with xdotool)
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

namespace {

constexpr int kServeDataMs = 2000;

class DragSource : public QWidget {
public:
    explicit DragSource(QByteArray path) : path_(std::move(path)) {
        setWindowTitle(QStringLiteral("drag source"));
        setGeometry(0, 0, 120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), "file://" + path_.toPercentEncoding("/") + "\r\n");
        // Qt serves the data from the drag object after the drop too: it must outlive exec().
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("%s\n", done == Qt::IgnoreAction ? "ignored" : "dropped");
        std::fflush(stdout);
        // The target still fetches the data from this program after the drop.
        QTimer::singleShot(kServeDataMs, qApp, &QApplication::quit);
    }

private:
    QByteArray path_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: drag_source FILE\n", stderr);
        return 2;
    }
    int qtArguments = 1;
    QApplication application(qtArguments, argv);
    DragSource source{QByteArray(argv[1])};
    source.show();
    return QApplication::exec();
}
