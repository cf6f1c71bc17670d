#include "view/ProgramIcons.h"

#include <QIconEngine>
#include <QPainter>

#include <map>
#include <string>

namespace veldrin {
namespace {

// Stands for the icon of a file and makes it on the first request for a picture or a size.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(QString file) : file_(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return Icon().availableSizes(mode, state); }
    QIconEngine* clone() const override { return new DeferredIconEngine(file_); }
    QString key() const override { return QStringLiteral("veldrin-deferred"); }
    bool isNull() override { return false; }

private:
    const QIcon& Icon() {
        if (icon_.isNull()) icon_ = QIcon(file_);
        return icon_;
    }

    const QString file_;
    QIcon icon_;
};

}  // namespace

QIcon ProgramIcon(const char* name) {
    // QIcon shares its engine between copies: each file is read and drawn at a size once.
    static std::map<std::string, QIcon> icons;
    QIcon& icon = icons[name];
    if (icon.isNull()) icon = QIcon(new DeferredIconEngine(QStringLiteral(":/icons/") + QLatin1String(name)));
    return icon;
}

}  // namespace veldrin
