/*
 * Tests the dropped URLs in order, first for being on this computer and then for the suffix, and
 * gives the path of the first that passes both; the path stays raw bytes until that match is
 * converted.
 */
#include "frame/DroppedDiary.h"

#include "text/Utf.h"

#include <QMimeData>
#include <QUrl>

#include <cctype>
#include <string_view>

namespace veldrin {
namespace {

bool IsOnThisMachine(const QUrl& url) {
    return url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
}

// A file URL carries the name's bytes percent-encoded; decoding them as text would lose those that are
// not UTF-8.
std::string NameBytes(const QUrl& url) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

bool HasDiarySuffix(const std::string& name) {
    constexpr std::string_view kSuffix = ".dry";
    // The size test keeps the subtraction from wrapping. The name is the whole path: "/x/a.DRY"
    // has 8 bytes, so its last 4 are compared from offset 4.
    if (name.size() <= kSuffix.size()) return false;
    const std::string_view end = std::string_view(name).substr(name.size() - kSuffix.size());
    // Bytes above 127 may be negative as char, which tolower must not be given.
    for (std::size_t i = 0; i < kSuffix.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(end[i]))) != kSuffix[i]) return false;
    return true;
}

}  // namespace

std::optional<std::u16string> DroppedDiary(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return std::nullopt;
    for (const QUrl& url : data->urls()) {
        if (!IsOnThisMachine(url)) continue;
        const std::string bytes = NameBytes(url);
        if (HasDiarySuffix(bytes)) return FileNameFromBytes(bytes);
    }
    return std::nullopt;
}

}  // namespace veldrin
