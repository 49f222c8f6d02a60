#pragma once

#include <QByteArray>
#include <QString>

// File names as the system keeps them are bytes, usually but not always UTF-8. Qt's own
// conversion turns a byte that is no UTF-8 into U+FFFD, so such a file could not be opened
// again. These two convert without loss: valid UTF-8 becomes its characters, every other
// byte b the lone surrogate U+DC00 + b, and back. Every file operation of the program that
// takes a QString name goes through EncodeFileName.
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
