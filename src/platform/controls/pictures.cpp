/*
 * The cache lives as long as the program, so later requests for a name skip both NamedPicture and
 * the conversion.
 */
#include "platform/controls/pictures.h"

#include <QHash>

#include "platform/picture/picture.h"

const QPixmap& PicturePixmap(const QString& name) {
    static QHash<QString, QPixmap> cache;
    static const QPixmap none;
    if (name.isEmpty()) return none;
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.insert(name, QPixmap::fromImage(NamedPicture(name.toStdString())));
    }
    return *it;
}
