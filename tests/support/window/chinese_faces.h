#pragma once

#include <QFont>
#include <QMetaType>
#include <QStringList>

// The faces that the windows' fonts must resolve to. On Windows these are 宋体
// and 黑体 themselves, known there by their Chinese and their English names;
// elsewhere the stand-ins the project installs (fonts-arphic-uming,
// fonts-wqy-zenhei), asked for by their own names so that no request misses.
enum class ChineseFace { SongTi, HeiTi };
Q_DECLARE_METATYPE(ChineseFace)

QStringList namesOf(ChineseFace face);

// Empty when font asks for face by one of its names and resolves to it at
// pointSize and the given weight, upright and plain; otherwise what differs.
QString faceMismatch(const QFont &font, ChineseFace face, qreal pointSize, bool bold);
