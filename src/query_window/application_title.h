#pragma once

#include <QString>

// The one program-wide title; message boxes carry it. It is deliberately not the
// application display name, which Qt would append to every window caption.
inline const QString kApplicationTitle = QStringLiteral("成绩查询");

// The query window's caption.
inline const QString kWindowCaption = QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩查询软件");
