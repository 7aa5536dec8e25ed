/*
 * Looks up a picture by name, reading its PNG from the Qt resources under :/pictures/ and decoding
 * it on first use. Later calls return the same cached image, and a picture that cannot be opened
 * or decoded is reported through FatalError.
 */
#include <QFile>
#include <unordered_map>

#include "platform/picture/picture.h"
#include "platform/text/fatal.h"

const QImage& NamedPicture(const std::string& name) {
    // Node-based map: references to its elements stay valid while others are added.
    static std::unordered_map<std::string, QImage> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;

    QFile file(QStringLiteral(":/pictures/") + QString::fromStdString(name) +
               QStringLiteral(".png"));
    if (!file.open(QIODevice::ReadOnly)) FatalError("图片载入失败: " + name);
    const QByteArray bytes = file.readAll();
    QImage picture = DecodePng(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()));
    // DecodePng signals failure with a null image, so this test has to precede the caching.
    if (picture.isNull()) FatalError("图片载入失败: " + name);
    return cache.emplace(name, std::move(picture)).first->second;
}
