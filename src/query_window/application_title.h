#pragma once

#include <QString>

// The one program-wide title; message boxes carry it. It is deliberately not the
// application display name, which Qt would append to every window caption.
inline const QString kApplicationTitle = QStringLiteral("成绩查询");
