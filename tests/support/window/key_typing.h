#pragma once

#include <QString>

class QLineEdit;

// Types the text into the box one key press at a time, surrogate pairs as one
// key. Control characters press the keys that make them (Tab, Return,
// Backspace, Escape, Delete), so the box keeps only what those keys leave.
void typeIntoLineEdit(QLineEdit &box, const QString &text);
