#pragma once
// Named pictures as the controls paint them.

#include <QPixmap>
#include <QString>

// The picture of that name from the program's data, converted once; an unknown name is a fatal
// error. An empty name gives a null pixmap.
const QPixmap& PicturePixmap(const QString& name);
